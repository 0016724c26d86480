/*
 * Shows the catalogue on two tabs, a check tree of groups and a flat checkable list of items, with
 * the search fields beside them. The constructor builds the widgets and sets the opening state but
 * loads nothing; fillAll or a search does that. Switching tabs decides which search options are
 * enabled, and the chosen option decides whether a search fills the tree or the list. Check marks
 * are kept by the tree and by the list's model, and checkedSelection gathers both, whichever tab
 * is open.
 */
#include "registration/ui/CataloguePanel.h"

#include "common/ValueText.h"
#include "widgets/EnterKey.h"
#include "widgets/GroupCheckTree.h"
#include "widgets/MessageBoxes.h"
#include "widgets/QueryTableModel.h"
#include "widgets/Twips.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelmora::registration::ui {

namespace {

constexpr int kGroupingTab = 0;
constexpr int kItemsTab = 1;

// A catalogue price as the catalogue holds it, without a number format ("300", "12.5").
QString plainPrice(const std::optional<double>& price)
{
    // A missing price gives an empty text, and the node's text then ends with the separator.
    return price ? QVariant(*price).toString() : QString();
}

// "code > name > description > method > analyst > price"; a member has two blanks before the
// method's ">".
QString nodeText(const CatalogueEntry& entry, bool member)
{
    const QString separator = QStringLiteral(" > ");
    const QString description = entry.description.isEmpty() ? QStringLiteral("...") : entry.description;
    return entry.code + separator + entry.name + separator + description + (member ? QStringLiteral("  > ") : separator)
           + entry.method + separator + common::ProperCase(entry.analyst) + separator + plainPrice(entry.price);
}

QString limitText(const QVariant& value)
{
    // Ten fixed decimals keep a small limit out of exponent form: 0.00001 is written as
    // 0.0000100000 before FormatTrimZeros gets it. A null limit stays blank instead of showing as
    // 0.
    return value.isNull() ? QString() : common::FormatTrimZeros(QString::number(value.toDouble(), 'f', 10));
}

QString analystText(const QVariant& value)
{
    return common::ProperCase(value.toString());
}

QString trimmedText(const QVariant& value)
{
    return value.toString().trimmed();
}

QList<widgets::QueryColumn> itemListColumns()
{
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    // A width of 0 marks a column that buildTabs hides; its value can still be read from the
    // model, as the id is. checkedSelection asks for the "name" field by that key, so the two must
    // be changed together.
    return {
        {.field = "name", .header = "Item", .width = widgets::widthOfTwips(1987)},
        {.field = "code", .header = "Code ", .width = widgets::widthOfTwips(1386)},
        {.field = "description", .header = "Description", .width = widgets::widthOfTwips(1840)},
        {.field = "method", .header = "Method", .width = widgets::widthOfTwips(1940)},
        {.field = "analysts", .header = "Analysts", .width = widgets::widthOfTwips(2000), .format = analystText},
        {.field = "price", .header = "Price", .width = widgets::widthOfTwips(800), .format = trimmedText},
        {.field = "id", .header = "id", .width = 0},
        {.field = {}, .header = "ISO", .width = 0}, // never filled
        {.field = "matrix_mrl_id", .header = "matrix_mrl_id", .width = 0},
        {.field = "mrl", .header = "MRL", .width = widgets::widthOfTwips(800), .format = limitText},
        {.field = "hq_loq", .header = "HQ LOQ", .width = widgets::widthOfTwips(800), .format = limitText},
        {.field = "unit", .header = "Unit", .width = widgets::widthOfTwips(1200), .alignment = centre},
        {.field = "detected", .header = "Detected", .width = 0},
        {.field = "apply_detection",
         .header = "Apply Detection",
         .width = widgets::widthOfTwips(800),
         .alignment = centre},
        {.field = "apply_mrl", .header = "Apply MRL", .width = widgets::widthOfTwips(800), .alignment = centre},
        {.field = "half_mrl", .header = "Half MRL", .width = 0},
    };
}

} // namespace

CataloguePanel::CataloguePanel(db::Database& db, std::optional<qint64> matrixMrlId, QWidget* parent)
    : QWidget(parent), m_browser(db), m_matrixMrlId(matrixMrlId)
{
    // Both builders must run first, because the layout and the option settings below use the
    // widgets that they create.
    buildTabs();
    buildSearch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SSTab1, 1);
    layout->addWidget(Frame2);

    // The window opens on the list, with "Item" the only search option.
    SSTab1->setCurrentIndex(kItemsTab);
    Option2->setChecked(true);
    Option1->setEnabled(false);
    Option3->setEnabled(false);
    // Connected last, so that the setCurrentIndex above does not run SSTab1_Click; the opening
    // options are set directly instead.
    connect(SSTab1, &QTabWidget::currentChanged, this, &CataloguePanel::SSTab1_Click);
}

void CataloguePanel::buildTabs()
{
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    // Made without a parent: addTab gives the page to SSTab1, which owns it from then on.
    auto* grouping = new QWidget;
    Label2 = new QLabel(QStringLiteral("Code > Name > Description > Method > Analysts > Price"), grouping);
    Label2->setObjectName(QStringLiteral("Label2"));
    TreeView1 = new widgets::GroupCheckTree(grouping);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setRefusal({QStringLiteral("Warning"), QStringLiteral(" Please select  one less than item maintance  "),
                           widgets::MessageKind::Information});
    auto* groupingLayout = new QVBoxLayout(grouping);
    groupingLayout->addWidget(Label2);
    groupingLayout->addWidget(TreeView1);
    SSTab1->addTab(grouping, QStringLiteral("Grouping"));

    ListView1 = new QTreeView;
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets eventFilter see the list's key presses before the list does.
    ListView1->installEventFilter(this);
    m_items = new widgets::QueryTableModel(itemListColumns(), this);
    m_items->setIdField(QStringLiteral("id"));
    m_items->setCheckable(true);
    m_itemSorter.setOneDirection(true);
    m_items->showIn(ListView1, m_itemSorter);
    // Columns are hidden by position, and only after showIn, since the header has no sections to
    // hide before the view has its model.
    const QList<widgets::QueryColumn> columns = itemListColumns();
    for (int column = 0; column < columns.size(); ++column)
        ListView1->header()->setSectionHidden(column, columns.at(column).width == 0);
    SSTab1->addTab(ListView1, QStringLiteral("Analysis Items "));
}

void CataloguePanel::buildSearch()
{
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // The three options share Frame2 as their parent, so Qt keeps only one of them checked at a
    // time.
    Option2 = new QRadioButton(QStringLiteral("Item"), Frame2);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option1 = new QRadioButton(QStringLiteral("Group"), Frame2);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option3 = new QRadioButton(QStringLiteral("Item In Group"), Frame2);
    Option3->setObjectName(QStringLiteral("Option3"));
    txt_item_code = new QLineEdit(Frame2);
    txt_item_code->setObjectName(QStringLiteral("txt_item_code"));
    txt_item_name = new QLineEdit(Frame2);
    txt_item_name->setObjectName(QStringLiteral("txt_item_name"));
    Command1 = new QPushButton(QStringLiteral("Search"), Frame2);
    Command1->setObjectName(QStringLiteral("Command1"));
    // In a dialog, Enter would also press an auto-default button, while the two boxes already
    // start the search on Enter themselves.
    Command1->setAutoDefault(false);
    Command4 = new QPushButton(QStringLiteral("Clear"), Frame2);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setAutoDefault(false);

    auto* layout = new QGridLayout(Frame2);
    layout->addWidget(Option2, 0, 0);
    layout->addWidget(Option1, 0, 1);
    layout->addWidget(Option3, 1, 0, 1, 2);
    auto* code = new QLabel(QStringLiteral("Code"), Frame2);
    code->setObjectName(QStringLiteral("Label4"));
    code->setBuddy(txt_item_code);
    auto* name = new QLabel(QStringLiteral("Name"), Frame2);
    name->setObjectName(QStringLiteral("Label7"));
    name->setBuddy(txt_item_name);
    layout->addWidget(code, 2, 0);
    layout->addWidget(txt_item_code, 2, 1);
    layout->addWidget(name, 3, 0);
    layout->addWidget(txt_item_name, 3, 1);
    layout->addWidget(Command1, 4, 0);
    layout->addWidget(Command4, 4, 1);
    // An empty stretching row takes up the spare height and keeps the controls at the top.
    layout->setRowStretch(5, 1);

    // The two boxes search on Enter.
    connect(txt_item_code, &QLineEdit::returnPressed, this, &CataloguePanel::Command1_Click);
    connect(txt_item_name, &QLineEdit::returnPressed, this, &CataloguePanel::Command1_Click);
    connect(Command1, &QPushButton::clicked, this, &CataloguePanel::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &CataloguePanel::Command4_Click);
}

void CataloguePanel::fillAll()
{
    // Both fills run with empty search texts, and each one that finds nothing shows its own
    // warning.
    fillGroupTree({}, GroupSearchBy::Group);
    fillItemList({});
}

void CataloguePanel::SSTab1_Click(int tab)
{
    // Each switch resets the search option: the list can only be searched by Item, and the tree
    // starts at Group again even if Item In Group was chosen before.
    if (tab == kItemsTab) {
        Option2->setEnabled(true);
        Option2->setChecked(true);
        Option3->setEnabled(false);
        Option1->setEnabled(false);
    } else if (tab == kGroupingTab) {
        TreeView1->setFocus();
        Option1->setEnabled(true);
        Option1->setChecked(true);
        Option2->setEnabled(false);
        Option3->setEnabled(true);
    }
}

void CataloguePanel::Command1_Click()
{
    // The texts are passed on as typed, without trimming; the checked option, not the open tab,
    // picks what is filled.
    const CatalogueSearch search{txt_item_code->text(), txt_item_name->text()};
    if (Option1->isChecked())
        fillGroupTree(search, GroupSearchBy::Group);
    else if (Option2->isChecked())
        fillItemList(search);
    else
        fillGroupTree(search, GroupSearchBy::MemberItem);
}

void CataloguePanel::Command4_Click()
{
    // Only the boxes are emptied; the tree, the list and their check marks stay as they are until
    // the next search.
    txt_item_name->clear();
    txt_item_code->clear();
}

void CataloguePanel::fillGroupTree(const CatalogueSearch& search, GroupSearchBy by)
{
    const QList<CatalogueTreeGroup> groups = m_browser.groupTree(search, by);
    if (groups.isEmpty()) {
        widgets::WarnSearchNotFound(); // the tree keeps its nodes and check marks
        return;
    }
    // Repainting is held back while the nodes are replaced. The check marks go with the old nodes,
    // so a search that finds something starts with none in the tree.
    TreeView1->setUpdatesEnabled(false);
    TreeView1->clear();
    for (const CatalogueTreeGroup& group : groups) {
        QTreeWidgetItem* node = TreeView1->addGroup(nodeText(group, false), group.id, group.name);
        if (group.hasInactiveMember)
            node->setForeground(0, QColor(255, 0, 0));
        for (const CatalogueEntry& member : group.members)
            TreeView1->addMember(node, nodeText(member, true), member.id, member.name);
    }
    TreeView1->setUpdatesEnabled(true);
}

void CataloguePanel::fillItemList(const CatalogueSearch& search)
{
    // The MRL matrix given to the constructor goes into each search of the list; the tree's search
    // does not take it.
    db::Query q = m_browser.itemList(search, m_matrixMrlId);
    // Unlike the tree, the list is refilled before the number of hits is known, so a search
    // without hits leaves it empty.
    m_items->refill(q);
    if (m_items->totalRows() > 0)
        return;
    widgets::WarnSearchNotFound();
    // While the window is not yet visible only the warning appears and the focus is left alone.
    if (window()->isVisible())
        txt_item_name->setFocus();
}

AnalysisSelection CataloguePanel::checkedSelection() const
{
    AnalysisSelection selection;
    // The rows are walked as the view shows them, so the items come out in the order on screen;
    // rowOf turns each view row into the model row that holds the check mark.
    const QAbstractItemModel* shown = ListView1->model();
    for (int row = 0; row < shown->rowCount(); ++row) {
        const int item = m_items->rowOf(shown->index(row, 0));
        if (m_items->isChecked(item))
            selection.items << CheckedAnalysis{*m_items->idAt(item),
                                               m_items->valueAt(item, QStringLiteral("name")).toString()};
    }
    for (const widgets::GroupCheckTree::CheckedGroup& checked : TreeView1->checkedGroups()) {
        CheckedGroup group{{checked.group.id, checked.group.name}, {}};
        for (const widgets::GroupCheckTree::Entry& member : checked.members)
            group.members << CheckedAnalysis{member.id, member.name};
        selection.groups << group;
    }
    return selection;
}

void CataloguePanel::clearChecks()
{
    TreeView1->clearChecks();
    m_items->setAllChecked(false);
}

bool CataloguePanel::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the item list moves on to Add.
    if (watched == ListView1 && widgets::isEnterPress(event) && m_add) {
        // Returning true ends the event here, so the list does not act on this Enter itself; while
        // no Add button is set, Enter takes its usual path.
        m_add->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pelmora::registration::ui
