/*
 * Lets the user collect catalogue items and groups into a list of quotation lines and returns that
 * list on OK. Searches fill a tree of groups and a table of single items from the database. Adding
 * and deleting both change m_lines and then rebuild the lower grid from it, so m_lines is the
 * truth and the grid only its picture. Ticks in the tree and table say what to add, while ticks in
 * the lower grid say what to delete. The reply is written only by cmd_OK_Click.
 */
#include "commerce/ui/frmItemList.h"

#include "commerce/ItemPickerRules.h"
#include "commerce/QuotationLines.h"
#include "commerce/ui/QuotationErrorTitle.h"
#include "common/AppState.h"
#include "shell/ModalExchange.h"
#include "widgets/EnterAction.h"
#include "widgets/GroupCheckTree.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/QueryTableModel.h"
#include "widgets/RunAction.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelmora::commerce::ui {

using widgets::named;

namespace {

// These indexes must match the order of the addTab calls in the constructor.
constexpr int kGroupingTab = 0;
constexpr int kItemsTab = 1;

} // namespace

// m_lines is a list of its own, filled from the request, so adding and deleting here leave the
// request's list as it was.
frmItemList::frmItemList(shell::WindowContext& context)
    : m_state(context.state), m_reply(context.reply),
      m_lines(shell::requestOf<ItemPickerRequest>(context).QuotationLines)
{
    setWindowTitle(QStringLiteral("Group-Item Maintanance List"));
    setFixedSize(677, 592);

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    TreeView1 = named(new widgets::GroupCheckTree(this), "TreeView1");
    TreeView1->setRefusal({QStringLiteral("Warning"), QStringLiteral(" Please select  one less than item maintance  "),
                           widgets::MessageKind::Information});
    ListView1 = named(new QTreeView(this), "ListView1");
    m_items = new widgets::QueryTableModel(
        {
            {.field = "code", .header = "Code", .width = 80},
            {.field = "name", .header = "Item", .width = 150},
            {.field = "description", .header = "Description", .width = 120},
            {.field = "method", .header = "Method", .width = 100},
            {.field = "analysts", .header = "Analysts", .width = 100},
            {.field = "price", .header = "Price", .width = 60, .alignment = Qt::AlignRight | Qt::AlignVCenter},
            {.field = "id", .header = "id", .width = 0},
            {.field = {}, .header = "iso", .width = 40},
        },
        this);
    // The id column has width 0 and serves to carry the key of the row, which tickedItemIds reads
    // back through idAt.
    m_items->setIdField(QStringLiteral("id"));
    m_items->setCheckable(true);
    m_sorter.setOneDirection(true);
    m_items->showIn(ListView1, m_sorter);
    SSTab1->addTab(TreeView1, QStringLiteral("Grouping"));
    SSTab1->addTab(ListView1, QStringLiteral("Analysis Items"));

    auto* Frame1 = named(new QGroupBox(this), "Frame1");
    Option1 = named(new QRadioButton(QStringLiteral("Group"), Frame1), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Item"), Frame1), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Item in group"), Frame1), "Option3");
    Option3->setChecked(true);
    txt_item_code = named(new QLineEdit(Frame1), "txt_item_code");
    txt_item_name = named(new QLineEdit(Frame1), "txt_item_name");
    Command3 = named(new QPushButton(QStringLiteral("Search"), Frame1), "Command3");
    Command2 = named(new QPushButton(QStringLiteral("Clear"), Frame1), "Command2");
    auto* search = new QGridLayout(Frame1);
    search->addWidget(Option1, 0, 0);
    search->addWidget(Option2, 0, 1);
    search->addWidget(Option3, 0, 2);
    search->addWidget(new QLabel(QStringLiteral("Code"), Frame1), 1, 0);
    search->addWidget(txt_item_code, 1, 1, 1, 2);
    search->addWidget(new QLabel(QStringLiteral("Name"), Frame1), 2, 0);
    search->addWidget(txt_item_name, 2, 1, 1, 2);
    search->addWidget(Command3, 1, 3);
    search->addWidget(Command2, 2, 3);
    cmd_del = named(new QPushButton(QStringLiteral("Delete"), this), "cmd_del");
    CommandButton1 = named(new QPushButton(QStringLiteral("Add"), this), "CommandButton1");
    auto* lineButtons = new QVBoxLayout;
    lineButtons->addWidget(cmd_del);
    lineButtons->addWidget(CommandButton1);
    lineButtons->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(Frame1, 1);
    middle->addLayout(lineButtons);

    FlexGridItems = named(new QTableWidget(0, 4, this), "FlexGridItems");
    FlexGridItems->setHorizontalHeaderLabels({QStringLiteral("..."), QStringLiteral(" Test Item "),
                                              QStringLiteral(" Method "), QStringLiteral(" Unit Price")});
    FlexGridItems->verticalHeader()->hide();
    FlexGridItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // 300, 3000, 5100 and 1200 twips.
    for (const auto& [column, width] : {std::pair{0, 24}, {1, 200}, {2, 300}, {3, 80}})
        FlexGridItems->setColumnWidth(column, width);
    cmd_OK = named(new QPushButton(QStringLiteral("OK"), this), "cmd_OK");
    cmd_cancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmd_cancel");
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them. Here Enter in the code and name boxes has to start a search instead.
    for (QPushButton* button : {Command3, Command2, cmd_del, CommandButton1, cmd_OK, cmd_cancel})
        button->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmd_OK);
    bottom->addWidget(cmd_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(middle);
    layout->addWidget(FlexGridItems, 1);
    layout->addLayout(bottom);

    auto* enterSearches = new widgets::EnterAction([this] { Command3_Click(); }, this);
    enterSearches->watch(txt_item_code);
    enterSearches->watch(txt_item_name);
    connect(Command3, &QPushButton::clicked, this, &frmItemList::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &frmItemList::Command2_Click);
    connect(CommandButton1, &QPushButton::clicked, this, &frmItemList::CommandButton1_Click);
    connect(cmd_del, &QPushButton::clicked, this, &frmItemList::cmd_del_Click);
    connect(cmd_OK, &QPushButton::clicked, this, &frmItemList::cmd_OK_Click);
    connect(cmd_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The empty search fills both tabs at the start. Both fills must come after the models and
    // widgets they write to have been created.
    FillItemList({});
    FillGroupTree(GroupSearchKind::ItemInGroup, {});
    RefillChosenGrid();
    // Connected last on purpose of order: adding the first tab already emits currentChanged, and
    // SSTab1_Click would then check Option1 and undo the starting choice of Option3.
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmItemList::SSTab1_Click);
}

void frmItemList::FillItemList(const ItemPickerSearch& search)
{
    db::Query rows = pickerItems(m_state.db(), search);
    // The table is refilled before the count is tested, so a search without a hit leaves it empty
    // behind the message. FillGroupTree does the opposite and keeps its old content.
    m_items->refill(rows);
    if (m_items->totalRows() == 0)
        widgets::WarnSearchNotFound();
}

void frmItemList::FillGroupTree(GroupSearchKind kind, const ItemPickerSearch& search)
{
    const QList<PickerGroup> groups = pickerGroups(m_state.db(), kind, search);
    // Tested before the tree is cleared, so a search without a hit leaves the groups shown before,
    // and the user can go on with them.
    if (groups.isEmpty()) {
        widgets::tell(
            {QStringLiteral("result"), QStringLiteral("        Not found        "), widgets::MessageKind::Information});
        return;
    }
    TreeView1->clear();
    for (const PickerGroup& group : groups) {
        QTreeWidgetItem* node = TreeView1->addGroup(group.group.text, group.group.entry.id, group.group.entry.name);
        for (const PickerNode& member : group.members)
            TreeView1->addMember(node, member.text, member.entry.id, member.entry.name);
    }
}

void frmItemList::RefillChosenGrid()
{
    const QList<ChosenGridRow> rows = ChosenGridRows(m_lines);
    FlexGridItems->clearContents();
    // At least one row is kept: no lines give 1 blank row, three rows give 3. The call to
    // setCurrentCell(0, 0) at the end therefore has a row to go to.
    FlexGridItems->setRowCount(int(std::max<qsizetype>(rows.size(), 1)));
    for (int row = 0; row < FlexGridItems->rowCount(); ++row) {
        // Every row gets a tick item, the blank one too, because cmd_del_Click reads column 0 of
        // each row without testing for a missing item. The flags allow ticking but neither
        // selecting nor editing the cell.
        auto* mark = new QTableWidgetItem;
        mark->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        mark->setCheckState(Qt::Unchecked);
        FlexGridItems->setItem(row, 0, mark);
        // True only for the blank row that stands in for an empty list; it gets its tick box and
        // no texts.
        if (row >= rows.size())
            continue;
        FlexGridItems->setItem(row, 1, new QTableWidgetItem(rows[row].item));
        FlexGridItems->setItem(row, 2, new QTableWidgetItem(rows[row].method));
        auto* price = new QTableWidgetItem(rows[row].price);
        // Only the prices of group members are set to the right; other prices keep the default
        // alignment, which sets the two apart in the column.
        if (rows[row].isMember)
            price->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FlexGridItems->setItem(row, 3, price);
    }
    FlexGridItems->setCurrentCell(0, 0);
}

// Keeps the search option in step with the tab, so a search after a tab change looks in what is
// shown. The grouping tab selects the search by group, not the one by item in group.
void frmItemList::SSTab1_Click(int tab)
{
    if (tab == kItemsTab) {
        Option2->setChecked(true);
        ListView1->setFocus();
    } else {
        Option1->setChecked(true);
        TreeView1->setFocus();
    }
}

void frmItemList::Command3_Click()
{
    const ItemPickerSearch search{txt_item_code->text(), txt_item_name->text()};
    widgets::RunAction(kQuotationErrorTitle, [&] {
        if (Option1->isChecked())
            FillGroupTree(GroupSearchKind::Group, search);
        else if (Option2->isChecked())
            FillItemList(search);
        else
            FillGroupTree(GroupSearchKind::ItemInGroup, search);
        // Brings the searched tab to the front. If that changes the tab, SSTab1_Click runs and may
        // check another option, but this search is already done, so the change counts only for the
        // next one.
        SSTab1->setCurrentIndex(Option2->isChecked() ? kItemsTab : kGroupingTab);
    });
}

void frmItemList::Command2_Click()
{
    txt_item_code->clear();
    txt_item_name->clear();
    txt_item_name->setFocus();
}

QList<qint64> frmItemList::tickedItemIds() const
{
    QList<qint64> ids;
    // Rows are walked through the view's own model, and rowOf translates each to a row of m_items,
    // since sorting can make the two differ. The ids thus come in the order on the screen, which
    // is also the order in which the lines are added.
    const QAbstractItemModel* shown = ListView1->model();
    for (int row = 0; row < shown->rowCount(); ++row) {
        const int itemRow = m_items->rowOf(shown->index(row, 0));
        // The id is dereferenced without a test, so a ticked row must have one.
        if (m_items->isChecked(itemRow))
            ids << *m_items->idAt(itemRow);
    }
    return ids;
}

void frmItemList::CommandButton1_Click()
{
    widgets::RunAction(kQuotationErrorTitle, [&] {
        QuotationCatalogue catalogue(m_state.db());
        // Entries that left the catalogue since the list was filled are skipped.
        const QList<qint64> itemIds = tickedItemIds();
        const QHash<qint64, CatalogueEntry> items = catalogue.items(itemIds);
        // The loop runs over the ids and not over the hash, because a QHash has no fixed order and
        // the lines should follow the list on the screen.
        for (qint64 id : itemIds)
            if (items.contains(id))
                AddItemLine(m_lines, items.value(id));

        const QList<widgets::GroupCheckTree::CheckedGroup> checked = TreeView1->checkedGroups();
        QList<qint64> groupIds;
        QList<qint64> memberIds;
        // The ids of all ticked groups and their members are gathered first, so one lookup for
        // groups and one for members serve them all instead of two per group.
        for (const auto& group : checked) {
            groupIds << group.group.id;
            for (const auto& member : group.members)
                memberIds << member.id;
        }
        const QHash<qint64, CatalogueEntry> groups = catalogue.groups(groupIds);
        const QHash<qint64, CatalogueEntry> members = catalogue.items(memberIds);
        for (const auto& group : checked) {
            if (!groups.contains(group.group.id))
                continue;
            // Only members still found in the catalogue are passed on. With members 4 and 7 ticked
            // and 7 gone, the group line is built from 4 alone; with both gone, the list passed is
            // empty.
            QList<CatalogueEntry> chosen;
            for (const auto& member : group.members)
                if (members.contains(member.id))
                    chosen << members.value(member.id);
            // A refused group brings a warning with its name, and the loop goes on with the next
            // group, so lines already added stay.
            if (!AddGroupLine(m_lines, groups.value(group.group.id), chosen))
                widgets::ShowWarning(group.group.name + QStringLiteral(" has no item, not added"));
        }
        RefillChosenGrid();
        // The ticks are removed once their entries are in the list, so a second press of Add does
        // not add the same entries again.
        TreeView1->clearChecks();
        m_items->setAllChecked(false);
    });
}

void frmItemList::cmd_del_Click()
{
    // One mark per grid row, in grid order. With no lines the list still holds one mark, that of
    // the blank row, so DeleteMarkedRows can receive more marks than there are lines.
    QList<bool> marks;
    for (int row = 0; row < FlexGridItems->rowCount(); ++row)
        marks << (FlexGridItems->item(row, 0)->checkState() == Qt::Checked);
    widgets::RunAction(kQuotationErrorTitle, [&] {
        // Deleting and repricing work on a copy, and m_lines takes it over only when both are
        // done. If the database read in between throws, m_lines still matches the grid.
        QList<workflow::TestLineRecord> lines = m_lines;
        DeleteMarkedRows(lines, marks);
        // Must follow the deletion: the group ids are taken from the lines that remain, and the
        // counts of active members are fetched for just those groups.
        RepricePartialGroups(lines, QuotationCatalogue(m_state.db()).activeMemberCounts(GroupIdsOf(lines)));
        m_lines = lines;
        RefillChosenGrid();
    });
}

void frmItemList::cmd_OK_Click()
{
    // The whole list is handed back, lines that came with the request included, so the receiver
    // gets a full list and not a set of changes.
    shell::giveReply(m_reply, ItemPickerResult{m_lines});
    accept();
}

} // namespace pelmora::commerce::ui
