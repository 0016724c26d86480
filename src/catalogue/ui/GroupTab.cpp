/*
 * Edits the groups of the catalogue: the base tab runs the buttons and the list, and this code
 * supplies the layout, the statements, the settings and the member lists. A row of the list fills
 * the boxes, the code label, the options and the members; SAVE gathers the same controls into one
 * record and hands it to the store with the edited id. SEARCH keeps a copy of its criteria, from
 * which later reloads are made. Controls are found by object name, so the names in the layout, the
 * box list and the methods below must agree.
 */
#include "catalogue/ui/GroupTab.h"

#include "catalogue/CatalogueListings.h"
#include "catalogue/CatalogueNumbers.h"
#include "catalogue/ui/CatalogueTabLayout.h"
#include "catalogue/ui/MemberLists.h"
#include "common/AppState.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"
#include "workflow/StatusVocabulary.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelmora::catalogue::ui {

namespace {

using shell::MasterBoxKind;

// The three settings of a group: the column, and the option that stands for "Y" and for "N".
struct Setting {
    const char* column;
    const char* shown;
    const char* hidden;
};
// The order matters: layOut and recordOfBoxes take the entries by index, 0 for the group name, 1
// for the method and 2 for the price list.
const Setting kSettings[] = {
    {"group_visible", "Optgroupshow1", "Optgroupshow2"},
    {"group_method_visible", "optgroupmethod1", "optgroupmethod2"},
    {"price_visible", "optPriceList1", "optPriceList2"},
};

// The list boxes work with two columns: field names the one that holds the id, such as method_id,
// and listColumn the one in the list that belongs to it, such as method. The object names must be
// those given in layOut.
QList<shell::MasterBox> groupBoxes()
{
    return {
        {.field = "name", .objectName = "txt_gim_name"},
        {.field = "description", .objectName = "txt_gim_des", .keys = false},
        {.field = "price", .objectName = "txt_gim_price"},
        {.field = "mdl", .objectName = "txt_gim_mdl"},
        {.field = "loq", .objectName = "txt_gim_loq"},
        {.field = "u_value", .objectName = "txt_gim_Uvalue"},
        {.field = "method_id", .objectName = "db_gim_method", .kind = MasterBoxKind::Choice, .listColumn = "method"},
        {.field = "unit_id",
         .objectName = "db_gim_unit",
         .kind = MasterBoxKind::Choice,
         .listColumn = "unit",
         .tip = false},
        {.field = "staff_id", .objectName = "db_gim_staff", .kind = MasterBoxKind::Choice, .listColumn = "staff"},
        {.field = "sample_id",
         .objectName = "db_gim_sample",
         .kind = MasterBoxKind::Choice,
         .listColumn = "sample",
         .tip = false},
        {.field = "commodity_id",
         .objectName = "db_gim_com",
         .kind = MasterBoxKind::Choice,
         .listColumn = "commodity",
         .tip = false},
        {.field = "group_category_id",
         .objectName = "db_gim_cat",
         .kind = MasterBoxKind::Choice,
         .listColumn = "category"},
        {.field = "active", .objectName = "cbo_gim_active", .kind = MasterBoxKind::Status, .listColumn = "status_code"},
    };
}

QString limitText(const QVariant& value, QString (*format)(double))
{
    return value.isNull() ? QString() : format(value.toDouble());
}

} // namespace

GroupTab::GroupTab(common::AppState& state, QWidget* parent)
    : CatalogueTab(state, parent), m_store(state.db(), {state.CurrentRoleCode, state.CurrentStaffId})
{
    // The layout has to stand before bind, which looks the controls up by name. It also creates
    // m_members, which the functions overridden below use.
    layOut();
    bind({.list = "dggi_mantance",
          .count = "lbl_gim_groupcount",
          .newButton = "cmd_gim_new",
          .search = "cmd_gim_search",
          .save = "cmd_gim_save",
          .remove = "cmd_gim_delete",
          .report = "cmd_gim_report"},
         {{.field = "code", .header = "Code", .width = 100},
          {.field = "name", .header = "Name", .width = 260},
          {.field = "method", .header = "Method", .width = 200},
          {.field = "staff", .header = "Staff", .width = 140},
          {.field = "price",
           .header = "Price",
           .width = 80,
           .sort = widgets::ListSortType::Decimal,
           .alignment = Qt::AlignRight | Qt::AlignVCenter},
          {.field = "active", .header = "Status", .width = 70}},
         groupBoxes());
    // COPY is connected here because the base's Names has no entry for it.
    connect(findChild<QPushButton*>(QStringLiteral("cmd_gim_copy")), &QPushButton::clicked, this,
            &GroupTab::cmd_gim_copy_Click);
}

void GroupTab::layOut()
{
    auto* frame = new QGroupBox(QStringLiteral("Grouping"), this);
    auto* fields = makeFieldGrid();
    auto* code = new QLabel(frame);
    code->setObjectName(QStringLiteral("lbl_gim_code"));
    fields->addWidget(new QLabel(QStringLiteral("Code"), frame), 0, 0);
    fields->addWidget(code, 0, 1);
    // The grid has four columns, two pairs of label and box. A span of 3 stretches the box over
    // columns 1 to 3, the full width beside its label.
    addLineBox(fields, 1, 0, QStringLiteral("Name"), QStringLiteral("txt_gim_name"), 3);
    addLineBox(fields, 2, 0, QStringLiteral("Description"), QStringLiteral("txt_gim_des"), 3);
    addLineBox(fields, 3, 0, QStringLiteral("Price"), QStringLiteral("txt_gim_price"));
    addLineBox(fields, 3, 2, QStringLiteral("LOD"), QStringLiteral("txt_gim_mdl"));
    addLineBox(fields, 4, 0, QStringLiteral("LOQ"), QStringLiteral("txt_gim_loq"));
    addLineBox(fields, 4, 2, QStringLiteral("U Value"), QStringLiteral("txt_gim_Uvalue"));
    addComboBox(fields, 5, 0, QStringLiteral("Method"), QStringLiteral("db_gim_method"), 3);
    addComboBox(fields, 6, 0, QStringLiteral("Unit"), QStringLiteral("db_gim_unit"));
    addComboBox(fields, 6, 2, QStringLiteral("Staff"), QStringLiteral("db_gim_staff"));
    addComboBox(fields, 7, 0, QStringLiteral("Sample"), QStringLiteral("db_gim_sample"));
    // Has no label of its own: it stands in column 3, beside the sample box of the same row.
    addComboBox(fields, 7, 2, QString(), QStringLiteral("db_gim_com"));
    addComboBox(fields, 8, 0, QStringLiteral("Status"), QStringLiteral("cbo_gim_active"));
    addComboBox(fields, 9, 0, QStringLiteral("Category"), QStringLiteral("db_gim_cat"), 3);
    // The three settings side by side, so that the list below keeps its rows.
    auto* settings = new QHBoxLayout;
    // In each pair the Show option comes first, so makeOptions leaves it checked until
    // clearOwnFields or loadRow sets another state.
    for (const auto& [caption, setting] : {std::pair{"Gr. Name", kSettings[0]}, std::pair{"Gr. Method", kSettings[1]},
                                           std::pair{"Price List", kSettings[2]}}) {
        settings->addWidget(
            makeOptions(QLatin1String(caption), {{setting.shown, "Show"}, {setting.hidden, "Hide"}}, frame));
    }
    fields->addLayout(settings, 10, 0, 1, 4);

    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(makeButtons({{"cmd_gim_new", "NEW"},
                                {"cmd_gim_search", "SEARCH"},
                                {"cmd_gim_save", "SAVE"},
                                {"cmd_gim_delete", "DELETE"},
                                {"cmd_gim_report", "REPORT"},
                                {"cmd_gim_copy", "COPY"},
                                {"cmd_price_update1", "DATE"}},
                               frame));
    auto* upper = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    addList(left, QStringLiteral("dggi_mantance"), QStringLiteral("lbl_gim_groupcount"), frame);
    upper->addLayout(left, 1);
    m_members = new MemberLists(state().db(), frame);
    upper->addWidget(m_members, 1);
    // This layout is installed on the frame, so adding the others to it gives the boxes made
    // without a parent the frame as theirs. From here on findChild on the tab reaches them.
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(upper);
    auto* page = new QVBoxLayout(this);
    page->addWidget(frame);
}

// The order counts: clear() forgets the remembered search, so the new one is set after it, from
// what the boxes show once emptied. reloadQuietly then lists the groups of that search.
void GroupTab::listActiveGroups()
{
    widgets::RunAction(QStringLiteral("Error"), [&] {
        clear();
        m_lastSearch = searchOfBoxes();
        reloadQuietly();
        m_members->showAllItems();
    });
}

// The code is read from a label, not a box: while a group is loaded its code is part of the
// search, and it drops out once NEW or COPY has emptied the label. List boxes give the text they
// show, not an id, so a typed text that is no entry is passed on too. Price, limits and commodity
// are not searched by.
GroupSearch GroupTab::searchOfBoxes() const
{
    return {
        .code = findChild<QLabel*>(QStringLiteral("lbl_gim_code"))->text().trimmed(),
        .name = textOf(QStringLiteral("txt_gim_name")).trimmed(),
        .description = textOf(QStringLiteral("txt_gim_des")).trimmed(),
        .method = textOf(QStringLiteral("db_gim_method")),
        .unit = textOf(QStringLiteral("db_gim_unit")),
        .staff = textOf(QStringLiteral("db_gim_staff")),
        .status = workflow::StatusTextToCode(textOf(QStringLiteral("cbo_gim_active"))),
        .sample = textOf(QStringLiteral("db_gim_sample")),
        .category = textOf(QStringLiteral("db_gim_cat")),
    };
}

db::Query GroupTab::searchRows()
{
    // Stored before the query is made, so a reload after SAVE or DELETE repeats these criteria
    // even if the boxes have changed since.
    m_lastSearch = searchOfBoxes();
    return m_store.list(*m_lastSearch);
}

db::Query GroupTab::rememberedRows()
{
    return m_store.list(m_lastSearch.value_or(GroupSearch{}));
}

QString GroupTab::countText(int rows) const
{
    return QStringLiteral(" Total : ") + QString::number(rows);
}

void GroupTab::loadRow(int row)
{
    // Runs first, because the limit boxes are among the bound boxes: the formatted texts set below
    // have to replace what this load puts there.
    boxes().load(model(), row);
    findChild<QLabel*>(QStringLiteral("lbl_gim_code"))
        ->setText(model().valueAt(row, QStringLiteral("code")).toString());
    // Limits show at most four decimals: LOD and LOQ without a zero before the point.
    findChild<QLineEdit*>(QStringLiteral("txt_gim_mdl"))
        ->setText(limitText(model().valueAt(row, QStringLiteral("mdl")), FormatLimitWithoutLeadingZero));
    findChild<QLineEdit*>(QStringLiteral("txt_gim_loq"))
        ->setText(limitText(model().valueAt(row, QStringLiteral("loq")), FormatLimitWithoutLeadingZero));
    // The uncertainty has a format of its own, with the zero before the point.
    findChild<QLineEdit*>(QStringLiteral("txt_gim_Uvalue"))
        ->setText(limitText(model().valueAt(row, QStringLiteral("u_value")), FormatLimitWithLeadingZero));
    for (const Setting& setting : kSettings) {
        // Only "Y" counts as shown; any other value, null included, selects the Hide option.
        // Checking one option of the pair unchecks the other.
        const bool shown = model().valueAt(row, QLatin1String(setting.column)).toString() == QLatin1String("Y");
        findChild<QRadioButton*>(QLatin1String(shown ? setting.shown : setting.hidden))->setChecked(true);
    }
    // The id is used without a test, so the row must be one of the model's rows that has an id.
    m_members->showGroup(*model().idAt(row));
}

// Sets the starting state of a new group: name shown, method and price list hidden. This differs
// from the state makeOptions leaves, where all three are shown.
void GroupTab::clearOwnFields()
{
    findChild<QLabel*>(QStringLiteral("lbl_gim_code"))->clear();
    m_members->clearSearchAndDetail();
    findChild<QRadioButton*>(QStringLiteral("Optgroupshow1"))->setChecked(true);
    findChild<QRadioButton*>(QStringLiteral("optgroupmethod2"))->setChecked(true);
    findChild<QRadioButton*>(QStringLiteral("optPriceList2"))->setChecked(true);
}

// Stores nothing itself: with no edited id, the next SAVE hands the store the boxes as a new
// record. The code label is emptied as well, so that the copy does not show the code of its source
// and a SEARCH does not look for it.
void GroupTab::cmd_gim_copy_Click()
{
    // The group on screen becomes a new one with the same settings and members.
    setEditedId(std::nullopt);
    findChild<QLabel*>(QStringLiteral("lbl_gim_code"))->clear();
    widgets::tell(
        {QStringLiteral("information"), QStringLiteral("Copy  Completed    "), widgets::MessageKind::Information});
    focusAfterNew()->setFocus(Qt::OtherFocusReason);
}

// Texts go into the record as shown, untrimmed, unlike those of searchOfBoxes; price and limits
// stay text too, so a loaded limit goes back in the form loadRow gave it.
GroupRecord GroupTab::recordOfBoxes() const
{
    GroupRecord group;
    group.name = textOf(QStringLiteral("txt_gim_name"));
    group.description = textOf(QStringLiteral("txt_gim_des"));
    group.price = textOf(QStringLiteral("txt_gim_price"));
    group.lod = textOf(QStringLiteral("txt_gim_mdl"));
    group.loq = textOf(QStringLiteral("txt_gim_loq"));
    group.uValue = textOf(QStringLiteral("txt_gim_Uvalue"));
    group.method = choiceOf(QStringLiteral("db_gim_method"));
    group.unit = choiceOf(QStringLiteral("db_gim_unit"));
    group.staff = choiceOf(QStringLiteral("db_gim_staff"));
    group.sample = choiceOf(QStringLiteral("db_gim_sample"));
    group.commodity = choiceOf(QStringLiteral("db_gim_com"));
    group.category = choiceOf(QStringLiteral("db_gim_cat"));
    group.status = workflow::StatusTextToCode(textOf(QStringLiteral("cbo_gim_active")));
    // Reading the Show option is enough, as the options are exclusive: when it is not checked, the
    // setting is Hide.
    group.nameShown = findChild<QRadioButton*>(QLatin1String(kSettings[0].shown))->isChecked();
    group.methodShown = findChild<QRadioButton*>(QLatin1String(kSettings[1].shown))->isChecked();
    group.priceListShown = findChild<QRadioButton*>(QLatin1String(kSettings[2].shown))->isChecked();
    group.members = m_members->memberIds();
    group.membersChanged = m_members->membersChanged();
    return group;
}

// The edited id tells the store which group the record belongs to; it is empty after COPY.
CatalogueSaveOutcome GroupTab::saveRecord()
{
    return m_store.save(recordOfBoxes(), editedId());
}

void GroupTab::showSaved(const CatalogueSaveOutcome& outcome)
{
    // A new group had an empty label until now, so its code is taken from the outcome.
    findChild<QLabel*>(QStringLiteral("lbl_gim_code"))->setText(outcome.code);
    // The members on screen are the stored ones now, so they must not count as changed at the next
    // SAVE.
    m_members->forgetChanges();
}

// Members are no bound box, so the base could not find one for this field; the focus goes to the
// list from which members are picked.
QWidget* GroupTab::boxForRefusal(const workflow::MasterRefusal& refusal)
{
    if (refusal.field == QLatin1String("members"))
        return m_members->candidateList();
    return CatalogueTab::boxForRefusal(refusal);
}

void GroupTab::showRefusalMessage(const workflow::MasterRefusal& refusal)
{
    if (refusal.field == QLatin1String("members")) {
        // For members the refusal's word is the whole message, shown under a title of its own. The
        // return keeps the base from showing a second one.
        widgets::tell({QStringLiteral("Warning "), refusal.word, widgets::MessageKind::Warning});
        return;
    }
    CatalogueTab::showRefusalMessage(refusal);
}

// Reads the boxes as they stand now, not the remembered search.
reporting::BatchDocument GroupTab::listing()
{
    // A null id has to become an empty optional: converted directly it would be 0 and pass for the
    // id of a method.
    const QVariant methodId = boxes().chosenId(QStringLiteral("db_gim_method"));
    return groupListing({
        .name = textOf(QStringLiteral("txt_gim_name")),
        .staff = textOf(QStringLiteral("db_gim_staff")),
        .method = textOf(QStringLiteral("db_gim_method")),
        .methodId = methodId.isNull() ? std::nullopt : std::optional<qint64>(methodId.toLongLong()),
        .description = textOf(QStringLiteral("txt_gim_des")),
        .status = textOf(QStringLiteral("cbo_gim_active")),
    });
}

// COPY uses this too, so after copying the user can type the new name at once.
QWidget* GroupTab::focusAfterNew()
{
    return findChild<QWidget*>(QStringLiteral("txt_gim_name"));
}

} // namespace pelmora::catalogue::ui
