/*
 * Shows, searches, edits and lists analysis items on top of the shared behaviour of CatalogueTab.
 * The constructor builds the widgets and then binds them by object name to the fields of the rows;
 * the overrides supply the item-specific steps. Boxes are turned into an ItemSearch for queries
 * and into an ItemRecord for saving, and loadRow() goes the other way, from a list row to the
 * boxes. The code label and the option buttons are not among the bound boxes, so loading, clearing
 * and saving treat them separately. The last search is kept so that the list can be queried again
 * with the same conditions.
 */
#include "catalogue/ui/ItemTab.h"

#include "catalogue/CatalogueListings.h"
#include "catalogue/ui/CatalogueTabLayout.h"
#include "common/AppState.h"
#include "workflow/StatusVocabulary.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelmora::catalogue::ui {

namespace {

using shell::MasterBoxKind;

// The position in this list is the stored font_style number, so Option3 stands for 2. loadRow()
// and recordOfBoxes() both count on it; reordering the names would change the meaning of stored
// items.
const QStringList kFontStyles = {QStringLiteral("Option1"), QStringLiteral("Option2"), QStringLiteral("Option3"),
                                 QStringLiteral("Option4"), QStringLiteral("Option5")};

// Prices show two decimals, a negative one in brackets.
QString priceText(const QVariant& value)
{
    // A missing price stays blank, so it can be told from a price of zero, which shows as 0.00.
    if (value.isNull())
        return {};
    const double price = value.toDouble();
    // The sign is dropped before formatting and put back as brackets: -12.5 gives (12.50).
    const QString text = QString::number(std::abs(price), 'f', 2);
    return price < 0 ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

// Ties the row fields to the widgets by name. Each objectName must be spelled as in layOut(), and
// each field as the list query returns it. For the Choice boxes, field names the id column and
// listColumn the column with the text, as with method_id and method. The item code, the group
// flag, the name visibility and the font style have no entry here and are handled by hand in
// loadRow() and its counterparts.
QList<shell::MasterBox> itemBoxes()
{
    return {
        {.field = "name", .objectName = "txt_im_name"},
        {.field = "description", .objectName = "txt_im_des", .keys = false},
        {.field = "mdl", .objectName = "txt_im_mdl", .kind = MasterBoxKind::Number, .onlyDigits = true},
        {.field = "loq", .objectName = "txt_im_loq", .kind = MasterBoxKind::Number, .onlyDigits = true},
        {.field = "u_value", .objectName = "txt_im_Uvalue", .kind = MasterBoxKind::Number, .onlyDigits = true},
        {.field = "mdlunit", .objectName = "txtLODUnit", .keys = false},
        {.field = "loqunit", .objectName = "txtLOQUnit", .keys = false},
        {.field = "u_valueunit", .objectName = "txtUValueUnit", .keys = false},
        {.field = "price", .objectName = "txt_im_price", .kind = MasterBoxKind::Number, .onlyDigits = true},
        {.field = "mrl", .objectName = "txtMRL", .keys = false},
        {.field = "method_id", .objectName = "db_im_method", .kind = MasterBoxKind::Choice, .listColumn = "method"},
        {.field = "unit_id",
         .objectName = "db_im_unit",
         .kind = MasterBoxKind::Choice,
         .listColumn = "unit",
         .tip = false},
        {.field = "staff_id", .objectName = "db_im_staff", .kind = MasterBoxKind::Choice, .listColumn = "staff"},
        {.field = "sample_id",
         .objectName = "db_im_sample",
         .kind = MasterBoxKind::Choice,
         .listColumn = "sample",
         .tip = false},
        {.field = "commodity_id",
         .objectName = "db_im_com",
         .kind = MasterBoxKind::Choice,
         .listColumn = "commodity",
         .tip = false},
        {.field = "item_type_id",
         .objectName = "db_im_itype",
         .kind = MasterBoxKind::Choice,
         .listColumn = "item_type"},
        {.field = "active", .objectName = "cbo_im_active", .kind = MasterBoxKind::Status, .listColumn = "status_code"},
    };
}

} // namespace

ItemTab::ItemTab(common::AppState& state, QWidget* parent)
    : CatalogueTab(state, parent), m_store(state.db(), {state.CurrentRoleCode, state.CurrentStaffId})
{
    // The widgets must exist before bind(), which is given nothing but their object names.
    layOut();
    bind({.list = "dgitem_mantance",
          .count = "lbl_im_itemcount",
          .newButton = "cmd_im_new",
          .search = "cmd_im_search",
          .save = "cmd_im_save",
          .remove = "cmd_im_delete",
          .report = "cmd_im_report"},
         {{.field = "code", .header = "Code", .width = 100},
          {.field = "name", .header = "Item Name", .width = 240},
          {.field = "method", .header = "Method", .width = 200},
          {.field = "staff", .header = "Analyst", .width = 140},
          {.field = "description", .header = "Description", .width = 200},
          {.field = "price",
           .header = "Price",
           .width = 80,
           .sort = widgets::ListSortType::Decimal,
           .alignment = Qt::AlignRight | Qt::AlignVCenter,
           .format = priceText}},
         itemBoxes());
}

// Builds the page from the inside out: field grid, option boxes, button column, then the list
// below them. The object names set here are the only link to bind(), itemBoxes() and the
// findChild() calls in the other methods, so renaming a widget means changing it there too. Those
// findChild() results are used without a null check, and a name that no longer matches would
// crash.
void ItemTab::layOut()
{
    auto* frame = new QGroupBox(QStringLiteral("Analysis Items"), this);
    auto* fields = makeFieldGrid();
    auto* code = new QLabel(frame);
    code->setObjectName(QStringLiteral("lbl_im_code"));
    fields->addWidget(new QLabel(QStringLiteral("Code *"), frame), 0, 0);
    fields->addWidget(code, 0, 1);
    // In spite of its prefix this is a line edit: the code to search for is typed here, while
    // lbl_im_code beside it shows the code of the item on screen.
    addLineBox(fields, 0, 2, QString(), QStringLiteral("lbl_im_scode"));
    addLineBox(fields, 1, 0, QStringLiteral("Name *"), QStringLiteral("txt_im_name"), 3);
    addLineBox(fields, 2, 0, QStringLiteral("Description *"), QStringLiteral("txt_im_des"), 3);
    addLineBox(fields, 3, 0, QStringLiteral("LOD"), QStringLiteral("txt_im_mdl"));
    addLineBox(fields, 3, 2, QStringLiteral("LOD Unit"), QStringLiteral("txtLODUnit"));
    addLineBox(fields, 4, 0, QStringLiteral("LOQ"), QStringLiteral("txt_im_loq"));
    addLineBox(fields, 4, 2, QStringLiteral("LOQ Unit"), QStringLiteral("txtLOQUnit"));
    addLineBox(fields, 5, 0, QStringLiteral("U Value"), QStringLiteral("txt_im_Uvalue"));
    addLineBox(fields, 5, 2, QStringLiteral("U Value Unit"), QStringLiteral("txtUValueUnit"));
    // A single label across all four columns captions both boxes of the next row, which is why
    // those two are added with empty captions. The run of spaces places MRL over its box.
    fields->addWidget(new QLabel(QStringLiteral("Price                                  MRL"), frame), 6, 0, 1, 4);
    addLineBox(fields, 7, 0, QString(), QStringLiteral("txt_im_price"));
    addLineBox(fields, 7, 2, QString(), QStringLiteral("txtMRL"));
    addComboBox(fields, 8, 0, QStringLiteral("Method *"), QStringLiteral("db_im_method"), 3);
    addComboBox(fields, 9, 0, QStringLiteral("Unit"), QStringLiteral("db_im_unit"));
    addComboBox(fields, 9, 2, QStringLiteral("Staff *"), QStringLiteral("db_im_staff"));
    addComboBox(fields, 10, 0, QStringLiteral("Sample"), QStringLiteral("db_im_sample"));
    addComboBox(fields, 10, 2, QStringLiteral("Commodity"), QStringLiteral("db_im_com"));
    addComboBox(fields, 11, 0, QStringLiteral("Type *"), QStringLiteral("db_im_itype"));
    fields->addWidget(new QLabel(QStringLiteral("Type :Additional fee is approved automatically."), frame), 11, 2, 1,
                      2);
    addComboBox(fields, 12, 0, QStringLiteral("Status *"), QStringLiteral("cbo_im_active"));
    fields->addWidget(new QLabel(QStringLiteral("* is Synchronize with Report"), frame), 12, 2, 1, 2);

    auto* options = new QHBoxLayout;
    options->addWidget(
        makeOptions(QStringLiteral("Group Opiton"), {{"Optgroup", "Group item"}, {"Optitem", "Item"}}, frame));
    options->addWidget(
        makeOptions(QStringLiteral("Item Name"), {{"OptShowitem", "Show"}, {"OptHideitem", "Hide"}}, frame));
    // The order of the buttons matches kFontStyles, so the captions here give the stored numbers
    // their meaning: 0 is Regular and 4 is Under line.
    options->addWidget(makeOptions(QStringLiteral("Font Style"),
                                   {{"Option1", "Regular"},
                                    {"Option2", "Bold"},
                                    {"Option3", "Italic"},
                                    {"Option4", "Bold Italic"},
                                    {"Option5", "Under line"}},
                                   frame));
    // The button is looked up from the frame, so this has to follow the makeOptions() calls that
    // create it.
    frame->findChild<QRadioButton*>(QStringLiteral("Optitem"))->setChecked(true);

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(options);
    top->addLayout(left, 1);
    top->addLayout(makeButtons({{"cmd_im_new", "NEW"},
                                {"cmd_im_search", "SEARCH"},
                                {"cmd_im_save", "SAVE"},
                                {"cmd_im_delete", "DELETE"},
                                {"cmd_im_report", "REPORT"},
                                {"cmd_price_update", "DATE"}},
                               frame));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(top);
    // The names of the list and of its count label are the ones passed to bind() as list and
    // count.
    addList(frameLayout, QStringLiteral("dgitem_mantance"), QStringLiteral("lbl_im_itemcount"), frame);
    auto* page = new QVBoxLayout(this);
    page->addWidget(frame);
}

// Gathers the search conditions from the same boxes that are used for editing, except for the
// code, which has its own box. Choices are passed as their text and not as ids; only the status is
// converted to its code. Code and name are trimmed, the other texts go on as they stand.
ItemSearch ItemTab::searchOfBoxes() const
{
    return {
        .code = findChild<QLineEdit*>(QStringLiteral("lbl_im_scode"))->text().trimmed(),
        .name = textOf(QStringLiteral("txt_im_name")).trimmed(),
        .method = textOf(QStringLiteral("db_im_method")),
        .unit = textOf(QStringLiteral("db_im_unit")),
        .staff = textOf(QStringLiteral("db_im_staff")),
        .itemType = textOf(QStringLiteral("db_im_itype")),
        .status = workflow::StatusTextToCode(textOf(QStringLiteral("cbo_im_active"))),
        .sample = textOf(QStringLiteral("db_im_sample")),
        .description = textOf(QStringLiteral("txt_im_des")),
    };
}

db::Query ItemTab::searchRows()
{
    // The conditions are stored before the query runs, so rememberedRows() can repeat this search
    // even after the boxes have been filled from a row or edited.
    m_lastSearch = searchOfBoxes();
    return m_store.list(*m_lastSearch);
}

db::Query ItemTab::rememberedRows()
{
    // When nothing is remembered, as after forgetSearch(), an ItemSearch with its default values
    // is used.
    return m_store.list(m_lastSearch.value_or(ItemSearch{}));
}

QString ItemTab::countText(int rows) const
{
    return QStringLiteral("   Total : ") + QString::number(rows) + QStringLiteral(" Items ");
}

// Fills the bound boxes first, then the widgets that itemBoxes() does not cover. The row is an
// index into the tab's model, and the values come from that model, without another query.
void ItemTab::loadRow(int row)
{
    boxes().load(model(), row);
    findChild<QLabel*>(QStringLiteral("lbl_im_code"))->setText(model().valueAt(row, QStringLiteral("code")).toString());
    // Only the exact text Y counts as a group item; N, an empty value or a null selects Item. The
    // visibility below is read the same way, with Hide as the fallback.
    const bool groupItem = model().valueAt(row, QStringLiteral("flag_group")).toString() == QLatin1String("Y");
    findChild<QRadioButton*>(groupItem ? QStringLiteral("Optgroup") : QStringLiteral("Optitem"))->setChecked(true);
    const bool shown = model().valueAt(row, QStringLiteral("item_visible")).toString() == QLatin1String("Y");
    findChild<QRadioButton*>(shown ? QStringLiteral("OptShowitem") : QStringLiteral("OptHideitem"))->setChecked(true);
    // A style outside the five leaves the choice as it was.
    const int style = model().valueAt(row, QStringLiteral("font_style")).toInt();
    // The check keeps at() within the list: 4 selects Option5, 5 selects nothing. A null or
    // non-numeric style converts to 0 and therefore selects Option1.
    if (style >= 0 && style < kFontStyles.size())
        findChild<QRadioButton*>(kFontStyles.at(style))->setChecked(true);
}

// Complements the clearing of the bound boxes: both code fields are emptied, and the item name
// goes back to being shown.
void ItemTab::clearOwnFields()
{
    findChild<QLabel*>(QStringLiteral("lbl_im_code"))->clear();
    findChild<QLineEdit*>(QStringLiteral("lbl_im_scode"))->clear();
    findChild<QRadioButton*>(QStringLiteral("OptShowitem"))->setChecked(true);
}

// Collects what SAVE stores. Numbers such as LOD and price are passed on as the text in their
// boxes, without being parsed here. The item code is not part of what is collected; it comes back
// in the save outcome.
ItemRecord ItemTab::recordOfBoxes() const
{
    ItemRecord item;
    item.name = textOf(QStringLiteral("txt_im_name"));
    item.description = textOf(QStringLiteral("txt_im_des"));
    item.lod = textOf(QStringLiteral("txt_im_mdl"));
    item.loq = textOf(QStringLiteral("txt_im_loq"));
    item.uValue = textOf(QStringLiteral("txt_im_Uvalue"));
    item.price = textOf(QStringLiteral("txt_im_price"));
    item.mrl = textOf(QStringLiteral("txtMRL"));
    item.lodUnit = textOf(QStringLiteral("txtLODUnit"));
    item.loqUnit = textOf(QStringLiteral("txtLOQUnit"));
    item.uValueUnit = textOf(QStringLiteral("txtUValueUnit"));
    item.method = choiceOf(QStringLiteral("db_im_method"));
    item.staff = choiceOf(QStringLiteral("db_im_staff"));
    item.itemType = choiceOf(QStringLiteral("db_im_itype"));
    item.unit = choiceOf(QStringLiteral("db_im_unit"));
    item.sample = choiceOf(QStringLiteral("db_im_sample"));
    item.commodity = choiceOf(QStringLiteral("db_im_com"));
    item.status = workflow::StatusTextToCode(textOf(QStringLiteral("cbo_im_active")));
    // Derived from the Item button being off, so Group item is the result whenever Item is not the
    // choice.
    item.groupItem = !findChild<QRadioButton*>(QStringLiteral("Optitem"))->isChecked();
    item.nameShown = findChild<QRadioButton*>(QStringLiteral("OptShowitem"))->isChecked();
    // Turns the checked button back into its position, the reverse of loadRow(): Option2 gives 1.
    // If no button is checked, fontStyle keeps the default of ItemRecord.
    for (int style = 0; style < kFontStyles.size(); ++style) {
        if (findChild<QRadioButton*>(kFontStyles.at(style))->isChecked())
            item.fontStyle = style;
    }
    return item;
}

CatalogueSaveOutcome ItemTab::saveRecord()
{
    // editedId() tells the store which item the record belongs to; the boxes themselves hold no
    // id.
    return m_store.save(recordOfBoxes(), editedId());
}

void ItemTab::showSaved(const CatalogueSaveOutcome& outcome)
{
    // The code comes from the outcome because it is not entered in a box; for a new item this is
    // where it first appears.
    findChild<QLabel*>(QStringLiteral("lbl_im_code"))->setText(outcome.code);
}

// Uses the boxes as they stand now, not m_lastSearch, so the listing can cover other items than
// the grid when the boxes have changed since the search. The status goes in as its displayed text,
// unlike in searchOfBoxes().
reporting::BatchDocument ItemTab::listing()
{
    const QVariant methodId = boxes().chosenId(QStringLiteral("db_im_method"));
    // The method is given both as text and as id. Without a chosen entry the id is left out
    // instead of becoming 0, which toLongLong() would make of a null.
    return itemListing({
        .name = textOf(QStringLiteral("txt_im_name")),
        .staff = textOf(QStringLiteral("db_im_staff")),
        .itemType = textOf(QStringLiteral("db_im_itype")),
        .method = textOf(QStringLiteral("db_im_method")),
        .methodId = methodId.isNull() ? std::nullopt : std::optional<qint64>(methodId.toLongLong()),
        .description = textOf(QStringLiteral("txt_im_des")),
        .code = findChild<QLineEdit*>(QStringLiteral("lbl_im_scode"))->text(),
        .status = textOf(QStringLiteral("cbo_im_active")),
    });
}

QWidget* ItemTab::focusAfterSearch()
{
    return findChild<QWidget*>(QStringLiteral("txt_im_name"));
}

QWidget* ItemTab::focusAfterNew()
{
    return findChild<QWidget*>(QStringLiteral("txt_im_name"));
}

} // namespace pelmora::catalogue::ui
