/*
 * Lets the user tick items and accreditation bodies and saves or deletes the marks that tie them
 * together, through m_store. The upper item list is filled by a search, or by clicking a row of
 * the marked list below, which loads that item with its bodies for editing. Both searches and the
 * report take their filter from listFilter(), which combines the four combo boxes with
 * m_tickedBodies. Saving and deleting reset the form before the marked list is read again, so that
 * list follows the reset filter. The body list and the combo boxes stay empty until
 * FillBodyCheckList() and BindSearchCombos() are called, which the constructor does not do.
 */
#include "documents/ui/IsoItemPage.h"

#include "common/AppState.h"
#include "db/Query.h"
#include "documents/IsoListings.h"
#include "shell/ReportOpening.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/QueryTableModel.h"
#include "widgets/RunAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelmora::documents::ui {

namespace {

const QString kTitle = QStringLiteral(" ISO");

// Editable, so any text can serve as a filter; NoInsert keeps such text from becoming an entry of
// the list.
QComboBox* searchList(QWidget* parent, const char* name)
{
    auto* combo = widgets::named(new QComboBox(parent), name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

void fillList(QComboBox* combo, const QList<IsoChoice>& choices)
{
    combo->clear();
    for (const IsoChoice& choice : choices)
        combo->addItem(choice.text, choice.value);
    // Undoes the automatic selection of the first entry, so a freshly filled list shows no text.
    // Command1_Click() selects the " All" entry instead.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

// The value behind the list's text: the entry's value when the text is an entry, else the text.
QString listValue(const QComboBox* combo)
{
    // Case matters: for an entry "Abc" with the value 7, the text "Abc" gives "7", while "abc" is
    // no match and is returned as typed.
    const int index = combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    return index < 0 ? combo->currentText() : combo->itemData(index).toString();
}

// Shared by the item list and the marked list. The id field appears twice, as a narrow first
// column without a header and as a last column of zero width. ListView_item_Click() also reads a
// field "method" that is not a column here, so the query for marked items has to supply it.
QList<widgets::QueryColumn> itemColumns()
{
    return {{.field = "id", .header = QString(), .width = 40},
            {.field = "method_code", .header = QStringLiteral("Method Code"), .width = 100},
            {.field = "method_name", .header = QStringLiteral("Method Name"), .width = 180},
            {.field = "code", .header = QStringLiteral("Item Code"), .width = 90},
            {.field = "name", .header = QStringLiteral("Item Name"), .width = 180},
            {.field = "specify", .header = QStringLiteral("Short Name"), .width = 90, .alignment = Qt::AlignCenter},
            {.field = "id", .header = QStringLiteral("id"), .width = 0}};
}

QTreeView* listView(QWidget* parent, const char* name)
{
    auto* view = widgets::named(new QTreeView(parent), name);
    view->setRootIsDecorated(false);
    view->setAllColumnsShowFocus(true);
    return view;
}

} // namespace

IsoItemPage::IsoItemPage(common::AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_store(state.db(), state.CurrentRoleCode)
{
    buildControls();
    // Disabling the buttons is for the user's eyes; the save and delete handlers ask isoRights()
    // again, so a call that does not come from a click is checked too.
    const bool mayChange = isoRights().allows(state.CurrentRoleCode, IsoAction::SaveMarks);
    cmd_iso_save->setEnabled(mayChange);
    cmd_cus_delete->setEnabled(isoRights().allows(state.CurrentRoleCode, IsoAction::DeleteMarks));
}

void IsoItemPage::buildControls()
{
    combo_method = searchList(this, "combo_method");
    combo_item_code = searchList(this, "combo_item_code");
    combo_item_name = searchList(this, "combo_item_name");
    combo_iso = searchList(this, "combo_iso");
    lst_lab_manager = listView(this, "lst_lab_manager");
    lst_lab_manager1 = listView(this, "lst_lab_manager1");
    ListView_item = listView(this, "ListView_item");
    chk_all = widgets::named(new QCheckBox(QStringLiteral("Check All"), this), "chk_all");
    Check1 = widgets::named(new QCheckBox(QStringLiteral("Check All"), this), "Check1");
    const auto button = [this](const QString& caption, const char* name) {
        auto* b = widgets::named(new QPushButton(caption, this), name);
        b->setAutoDefault(false);
        return b;
    };
    cmd_search = button(QStringLiteral("SEARCH"), "cmd_search");
    Command1 = button(QStringLiteral("NEW"), "Command1");
    cmd_iso_save = button(QStringLiteral("SAVE"), "cmd_iso_save");
    cmd_cus_delete = button(QStringLiteral("DELETE"), "cmd_cus_delete");
    cmd_iso_search = button(QStringLiteral("SEARCH"), "cmd_iso_search");
    cmd_iso_report = button(QStringLiteral("REPORT"), "cmd_iso_report");

    // The three models are set up alike, but this one and m_bodies are checkable because SAVE
    // works on their ticks. Rows of m_marked are just clicked to load an item.
    m_items = new widgets::QueryTableModel(itemColumns(), this);
    m_items->setIdField(QStringLiteral("id"));
    m_items->setCheckable(true);
    m_items->showUnsortedIn(lst_lab_manager);
    m_marked = new widgets::QueryTableModel(itemColumns(), this);
    m_marked->setIdField(QStringLiteral("id"));
    m_marked->showUnsortedIn(ListView_item);
    // Has to follow showUnsortedIn(), because a view has no columns to size before it has a model.
    // The rows here carry no ticks, so the narrow first column is not needed.
    ListView_item->setColumnWidth(0, 0);
    m_bodies =
        new widgets::QueryTableModel({{.field = "id", .header = QString(), .width = 40},
                                      {.field = "id", .header = QStringLiteral("id"), .width = 0},
                                      {.field = "short_name", .header = QStringLiteral("Short name"), .width = 110},
                                      {.field = "specify_mark", .header = QStringLiteral("Specify"), .width = 60}},
                                     this);
    m_bodies->setIdField(QStringLiteral("id"));
    m_bodies->setCheckable(true);
    m_bodies->showUnsortedIn(lst_lab_manager1);

    auto* search = new QGroupBox(QStringLiteral("Search Set ISO"), this);
    auto* lists = new QGridLayout;
    // The starred lists are those the report is selected by.
    const auto row = [&](int at, const QString& label, QComboBox* combo, bool reported) {
        lists->addWidget(new QLabel(label, search), at, 0, Qt::AlignRight);
        lists->addWidget(combo, at, 1);
        if (reported) {
            auto* star = new QLabel(QStringLiteral("*"), search);
            star->setStyleSheet(QStringLiteral("color: blue"));
            lists->addWidget(star, at, 2);
        }
    };
    row(0, QStringLiteral("Method Code :"), combo_method, true);
    row(1, QStringLiteral("Item Code :"), combo_item_code, true);
    row(2, QStringLiteral("Item Name :"), combo_item_name, true);
    row(3, QStringLiteral("ISO :"), combo_iso, false);
    lists->addWidget(cmd_search, 3, 3);
    auto* searchLayout = new QVBoxLayout(search);
    searchLayout->addLayout(lists);
    searchLayout->addWidget(chk_all);
    searchLayout->addWidget(lst_lab_manager, 1);

    auto* bodies = new QGroupBox(QStringLiteral("ISO "), this);
    auto* bodiesLayout = new QVBoxLayout(bodies);
    bodiesLayout->addWidget(Check1);
    bodiesLayout->addWidget(lst_lab_manager1, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(search, 3);
    top->addWidget(bodies, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command1, cmd_iso_save, cmd_cus_delete, cmd_iso_search, cmd_iso_report})
        buttons->addWidget(b);
    auto* note = new QLabel(QStringLiteral("* is Synchronize with Report"), this);
    note->setStyleSheet(QStringLiteral("color: blue"));
    buttons->addWidget(note);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addLayout(buttons);
    layout->addWidget(ListView_item, 2);

    connect(cmd_search, &QPushButton::clicked, this, &IsoItemPage::cmd_search_Click);
    connect(cmd_iso_search, &QPushButton::clicked, this, &IsoItemPage::cmd_iso_search_Click);
    connect(Command1, &QPushButton::clicked, this, &IsoItemPage::Command1_Click);
    connect(cmd_iso_save, &QPushButton::clicked, this, &IsoItemPage::cmd_iso_save_Click);
    connect(cmd_cus_delete, &QPushButton::clicked, this, &IsoItemPage::cmd_cus_delete_Click);
    connect(cmd_iso_report, &QPushButton::clicked, this, &IsoItemPage::cmd_iso_report_Click);
    // The clicked signal is used because setChecked() does not emit it. The handlers can therefore
    // reset a Check All box without changing the ticks of the rows.
    connect(chk_all, &QCheckBox::clicked, this, [this](bool ticked) { m_items->setAllChecked(ticked); });
    connect(Check1, &QCheckBox::clicked, this, [this](bool ticked) { m_bodies->setAllChecked(ticked); });
    // The view emits clicked after a tick has been toggled by the mouse, so bodyList_Click() reads
    // the new state.
    connect(lst_lab_manager1, &QTreeView::clicked, this, &IsoItemPage::bodyList_Click);
    connect(ListView_item, &QTreeView::clicked, this, &IsoItemPage::ListView_item_Click);
}

void IsoItemPage::FillBodyCheckList()
{
    widgets::RunAction(kTitle, [&] {
        db::Query bodies = m_store.activeBodies();
        m_bodies->refill(bodies);
    });
}

void IsoItemPage::BindSearchCombos()
{
    widgets::RunAction(kTitle, [&] {
        // All four lists are read before the first combo box is touched, so if the read throws,
        // the boxes keep their entries. After a successful read their texts are empty and a filter
        // typed earlier is gone.
        const IsoSearchLists lists = m_store.searchLists();
        fillList(combo_method, lists.methods);
        fillList(combo_item_code, lists.itemCodes);
        fillList(combo_item_name, lists.itemNames);
        fillList(combo_iso, lists.bodies);
    });
}

IsoItemFilter IsoItemPage::listFilter() const
{
    // Method, item code and item name are passed as shown, " All" included. The ISO box is treated
    // differently: an empty text or "All", with or without surrounding spaces, becomes an empty
    // string, and otherwise the value behind the entry is passed rather than its text.
    // carriedBodies comes from the clicks in the body list, independent of the ISO box.
    return {.method = combo_method->currentText(),
            .itemCode = combo_item_code->currentText(),
            .itemName = combo_item_name->currentText(),
            .bodyShortName = combo_iso->currentText().trimmed().isEmpty()
                                     || combo_iso->currentText().trimmed() == QLatin1String("All")
                                 ? QString()
                                 : listValue(combo_iso),
            .carriedBodies = m_tickedBodies};
}

void IsoItemPage::cmd_search_Click()
{
    widgets::RunAction(kTitle, [&] {
        db::Query items = m_store.searchItems(listFilter());
        m_items->refill(items);
        // The new rows have not been ticked through this box, so it must not go on showing a tick
        // from the previous result.
        chk_all->setChecked(false);
    });
}

void IsoItemPage::cmd_iso_search_Click()
{
    // Started by the user, so an empty result is reported.
    FillMarkedItemList(false);
}

// With quiet set, just the "not found" message is dropped; the list is still refilled, and
// disabled when it is empty.
void IsoItemPage::FillMarkedItemList(bool quiet)
{
    widgets::RunAction(kTitle, [&] {
        db::Query marked = m_store.markedItems(listFilter());
        m_marked->refill(marked);
        const bool found = m_marked->totalRows() > 0;
        ListView_item->setEnabled(found);
        if (!found && !quiet)
            widgets::WarnSearchNotFound();
    });
}

// Puts the search and both check lists back to their starting state; the marked list is left
// alone. SAVE and DELETE call it too, before they refill that list.
void IsoItemPage::Command1_Click()
{
    m_items->clear();
    m_bodies->setAllChecked(false);
    // The entry is spelled with a leading space and matched exactly, so "All" would not be found.
    // Without such an entry findText() gives -1 and the box ends up with no entry selected.
    for (QComboBox* combo : {combo_method, combo_item_code, combo_item_name, combo_iso})
        combo->setCurrentIndex(combo->findText(QStringLiteral(" All"), Qt::MatchExactly | Qt::MatchCaseSensitive));
    // setAllChecked(false) does not pass through bodyList_Click(), so the stored IDs have to be
    // dropped here. Otherwise the next search would still filter by bodies that no longer show a
    // tick.
    m_tickedBodies.clear();
    chk_all->setChecked(false);
    Check1->setChecked(false);
}

void IsoItemPage::bodyList_Click()
{
    // A copy of the ticks at the time of the click, used as a search filter. Ticks set from code,
    // such as those of a loaded item, do not change it by themselves.
    m_tickedBodies = m_bodies->checkedIds();
}

void IsoItemPage::ListView_item_Click(const QModelIndex& index)
{
    const int row = m_marked->rowOf(index);
    const std::optional<qint64> itemId = m_marked->idAt(row);
    // There is no ID when the index leads to no row with one, and then the form stays as it is.
    if (!itemId)
        return;
    widgets::RunAction(kTitle, [&] {
        db::Query item = m_store.item(*itemId);
        m_items->refill(item);
        // The loaded item is the sole row and is ticked at once, so SAVE or DELETE can follow
        // without another click.
        m_items->setAllChecked(true);
        // Set as text rather than by index, because the values of the row need not be entries of
        // the lists.
        combo_method->setEditText(m_marked->valueAt(row, QStringLiteral("method")).toString());
        combo_iso->setEditText(m_marked->valueAt(row, QStringLiteral("specify")).toString());
        combo_item_code->setEditText(m_marked->valueAt(row, QStringLiteral("code")).toString());
        combo_item_name->setEditText(m_marked->valueAt(row, QStringLiteral("name")).toString());
        const QList<qint64> carried = m_store.bodiesOf(*itemId);
        // Each body gets an explicit state, so ticks left from the item loaded before are removed
        // as well. With bodies 1, 2 and 3 listed and 2 carried, 2 is ticked and 1 and 3 are
        // cleared. A row without an ID is looked up as 0.
        for (int body = 0; body < m_bodies->totalRows(); ++body)
            m_bodies->setChecked(body, carried.contains(m_bodies->idAt(body).value_or(0)));
    });
}

void IsoItemPage::cmd_iso_save_Click()
{
    if (isoRights().denies(m_state.CurrentRoleCode, IsoAction::SaveMarks))
        return;
    // Both lists need a tick, since a mark joins an item to a body. When both are empty, the
    // message about the body is the one shown.
    if (m_bodies->checkedCount() == 0) {
        widgets::WarnMessage(QStringLiteral("Please select ISO  "), QStringLiteral("Warning "));
        return;
    }
    if (m_items->checkedCount() == 0) {
        widgets::WarnMessage(QStringLiteral("Please select Item  "), QStringLiteral("Warning "));
        return;
    }
    widgets::RunAction(kTitle, [&] {
        // When save() returns false the form keeps its ticks and no success message appears, so
        // the user can carry on from there.
        if (!m_store.save(m_items->checkedIds(), m_bodies->checkedIds()))
            return;
        widgets::ShowActionMessage(QStringLiteral("save"));
        // The reset comes first because FillMarkedItemList() reads the combo boxes and
        // m_tickedBodies. In the other order the list would be narrowed by the filter used before
        // the save.
        Command1_Click();
        FillMarkedItemList(false);
    });
}

void IsoItemPage::cmd_cus_delete_Click()
{
    if (isoRights().denies(m_state.CurrentRoleCode, IsoAction::DeleteMarks))
        return;
    widgets::RunAction(kTitle, [&] {
        if (m_items->checkedCount() == 0)
            widgets::WarnMessage(QStringLiteral("Please select Item  "), QStringLiteral("Warning "));
        else if (widgets::ConfirmDeleteAndRefresh())
            m_store.removeMarks(m_items->checkedIds());
    });
    m_items->clear();
    Command1_Click();
    // Quiet, because an empty marked list is a normal outcome once marks have been deleted.
    FillMarkedItemList(true);
}

void IsoItemPage::cmd_iso_report_Click()
{
    widgets::RunAction(kTitle, [&] {
        // One filter object serves both the selection of the items and the texts given to the
        // listing, so the two cannot disagree.
        const IsoItemFilter filter = listFilter();
        const QList<qint64> ids = m_store.reportedItems(filter);
        // With no items the user gets the same message as after an empty search, and no viewer is
        // opened.
        if (ids.isEmpty()) {
            widgets::WarnSearchNotFound();
            return;
        }
        // The method, item code and item name passed on belong to the starred combo boxes. The ISO
        // box reaches the report through the choice of IDs alone, and byBodies tells the listing
        // whether ticked bodies were part of the filter.
        const reporting::BatchDocument listing = isoItemListing(ids, {.method = filter.method,
                                                                      .itemCode = filter.itemCode,
                                                                      .itemName = filter.itemName,
                                                                      .byBodies = !m_tickedBodies.isEmpty()});
        shell::ShowReport(m_state, listing, shell::ReportDestination::Viewer);
    });
}

} // namespace pelmora::documents::ui
