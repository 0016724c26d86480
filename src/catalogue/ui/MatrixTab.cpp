#include "catalogue/ui/MatrixTab.h"

#include "catalogue/CatalogueRights.h"
#include "catalogue/ui/CatalogueTabLayout.h"
#include "common/AppState.h"
#include "widgets/BusyCursor.h"
#include "widgets/GroupCheckTree.h"
#include "widgets/ListSortProxy.h"
#include "widgets/MessageBoxes.h"
#include "widgets/QueryTableModel.h"
#include "widgets/RunAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

namespace pelmora::catalogue::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Error");
// Root nodes that stand for an item on its own (the others are groups).
constexpr int kItemNodeRole = Qt::UserRole + 10;

QLineEdit* lineBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

int nodeCount(const widgets::GroupCheckTree* tree)
{
    int nodes = tree->topLevelItemCount();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        nodes += tree->topLevelItem(i)->childCount();
    return nodes;
}

bool isItemNode(const QTreeWidgetItem* node)
{
    return node->data(0, kItemNodeRole).toBool();
}

// The last root node of the tree that stands for the same item or group.
QTreeWidgetItem* sameRoot(const widgets::GroupCheckTree* tree, const QTreeWidgetItem* node)
{
    for (int i = tree->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* root = tree->topLevelItem(i);
        if (isItemNode(root) == isItemNode(node) && widgets::GroupCheckTree::entryOf(root).id == widgets::GroupCheckTree::entryOf(node).id)
            return root;
    }
    return nullptr;
}

QTreeWidgetItem* addRoot(widgets::GroupCheckTree* tree, const QString& text, qint64 id, bool item)
{
    QTreeWidgetItem* root = tree->addGroup(text, id, text);
    root->setData(0, kItemNodeRole, item);
    return root;
}

} // namespace

MatrixTab::MatrixTab(common::AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_store(state.db(), state.CurrentStaffId)
{
    layOut();
    m_model = new widgets::QueryTableModel({{.field = "num", .header = "  No", .width = 40, .rowNumber = true},
                                            {.field = "code", .header = "Code", .width = 90},
                                            {.field = "name", .header = "Name", .width = 200},
                                            {.field = "description", .header = "Description", .width = 240},
                                            {.field = "status", .header = "Status", .width = 60},
                                            {.field = "group_amt", .header = "Group", .width = 60},
                                            {.field = "detail_amt", .header = "Detail", .width = 60}},
                                           this);
    m_model->setIdField(QStringLiteral("id"));
    m_model->showIn(dgmtx, m_sorter)->sort(-1);

    cmd_mtx_save->setEnabled(allows(workflow::MasterAction::Save));
    cmd_mtx_delete->setEnabled(false);
    connect(findChild<QPushButton*>(QStringLiteral("cmd_mtx_new")), &QPushButton::clicked, this, &MatrixTab::ClearMatrixAssignment);
    connect(findChild<QPushButton*>(QStringLiteral("cmd_mtx_search")), &QPushButton::clicked, this, &MatrixTab::cmd_mtx_search_Click);
    connect(cmd_mtx_save, &QPushButton::clicked, this, &MatrixTab::cmd_mtx_save_Click);
    connect(cmd_mtx_delete, &QPushButton::clicked, this, &MatrixTab::cmd_mtx_delete_Click);
    connect(findChild<QPushButton*>(QStringLiteral("cmd_mtx_isearch")), &QPushButton::clicked, this, &MatrixTab::cmd_mtx_isearch_Click);
    connect(findChild<QPushButton*>(QStringLiteral("cmd_mtx_add")), &QPushButton::clicked, this, [this] { move(tv_item, tv_mtx); });
    connect(findChild<QPushButton*>(QStringLiteral("cmd_mtx_rmv")), &QPushButton::clicked, this, [this] { move(tv_mtx, tv_item); });
    connect(chk_all_item, &QCheckBox::toggled, this, [this](bool checked) { checkAll(tv_item, checked); });
    connect(chk_all_mtx, &QCheckBox::toggled, this, [this](bool checked) { checkAll(tv_mtx, checked); });
    connect(db_mtx_code, &QComboBox::currentTextChanged, this, &MatrixTab::db_mtx_code_Change);
    connect(dgmtx->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &MatrixTab::dgmtx_RowChange);
}

void MatrixTab::layOut()
{
    auto* frame = new QGroupBox(QStringLiteral("Assign Matrix Item"), this);
    db_mtx_code = new QComboBox(frame);
    db_mtx_code->setObjectName(QStringLiteral("db_mtx_code"));
    db_mtx_code->setEditable(true);
    db_mtx_code->setInsertPolicy(QComboBox::NoInsert);
    txt_mtx_name = lineBox(QStringLiteral("txt_mtx_name"), frame);
    txt_mtx_desc = lineBox(QStringLiteral("txt_mtx_desc"), frame);
    auto* matrixFields = new QGridLayout;
    matrixFields->addWidget(new QLabel(QStringLiteral("Code"), frame), 0, 0);
    matrixFields->addWidget(db_mtx_code, 0, 1);
    matrixFields->addWidget(new QLabel(QStringLiteral("Name"), frame), 1, 0);
    matrixFields->addWidget(txt_mtx_name, 1, 1);
    matrixFields->addWidget(new QLabel(QStringLiteral("Description"), frame), 2, 0);
    matrixFields->addWidget(txt_mtx_desc, 2, 1);
    dgmtx = new QTableView(frame);
    dgmtx->setObjectName(QStringLiteral("dgmtx"));
    dgmtx->setSelectionMode(QAbstractItemView::SingleSelection);
    dgmtx->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgmtx->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgmtx->verticalHeader()->hide();
    auto* top = new QHBoxLayout;
    top->addLayout(matrixFields, 1);
    top->addWidget(dgmtx, 2);
    top->addLayout(makeButtons({{"cmd_mtx_new", "NEW"}, {"cmd_mtx_search", "SEARCH"}, {"cmd_mtx_save", "SAVE"}, {"cmd_mtx_delete", "DELETE"}},
                               frame));

    QGroupBox* options = makeOptions(QStringLiteral("Search"), {{"opt_detail", "Item"}, {"opt_group", "Group"}, {"opt_gr_item", "Item In Group"}},
                                     frame);
    txt_search_code = lineBox(QStringLiteral("txt_search_code"), frame);
    txt_search_name = lineBox(QStringLiteral("txt_search_name"), frame);
    auto* search = new QHBoxLayout;
    search->addWidget(options);
    search->addWidget(new QLabel(QStringLiteral("Method Code"), frame));
    search->addWidget(txt_search_code);
    search->addWidget(new QLabel(QStringLiteral("Item Name"), frame));
    search->addWidget(txt_search_name);
    auto* itemSearch = new QPushButton(QStringLiteral("Search"), frame);
    itemSearch->setObjectName(QStringLiteral("cmd_mtx_isearch"));
    itemSearch->setAutoDefault(false);
    search->addWidget(itemSearch);

    const widgets::MessageBoxRequest lastMember{QStringLiteral("Warning"), QStringLiteral(" Please select  one less than item maintance  "),
                                                widgets::MessageKind::Information};
    auto makeTree = [&](const QString& name, const QString& label, const QString& all, const QString& total, widgets::GroupCheckTree*& tree,
                        QCheckBox*& checkAll, QLabel*& totalLabel) {
        auto* column = new QVBoxLayout;
        tree = new widgets::GroupCheckTree(frame);
        tree->setObjectName(name);
        tree->setHeaderHidden(true);
        tree->setRefusal(lastMember);
        checkAll = new QCheckBox(QStringLiteral("Check All"), frame);
        checkAll->setObjectName(all);
        totalLabel = new QLabel(QStringLiteral("Total : 0 Items "), frame);
        totalLabel->setObjectName(total);
        auto* head = new QHBoxLayout;
        head->addWidget(new QLabel(label, frame));
        head->addStretch();
        head->addWidget(checkAll);
        column->addLayout(head);
        column->addWidget(tree, 1);
        column->addWidget(totalLabel);
        return column;
    };
    auto* trees = new QHBoxLayout;
    trees->addLayout(makeTree(QStringLiteral("tv_item"), QStringLiteral("Item List"), QStringLiteral("chk_all_item"), QStringLiteral("lbl_tot_item"),
                              tv_item, chk_all_item, lbl_tot_item), 1);
    trees->addLayout(makeButtons({{"cmd_mtx_add", ">>"}, {"cmd_mtx_rmv", "<<"}}, frame));
    trees->addLayout(makeTree(QStringLiteral("tv_mtx"), QStringLiteral("Item in Matrix"), QStringLiteral("chk_all_mtx"), QStringLiteral("lbl_tot_mtx"),
                              tv_mtx, chk_all_mtx, lbl_tot_mtx), 1);

    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(top);
    frameLayout->addLayout(search);
    frameLayout->addLayout(trees, 1);
    auto* page = new QVBoxLayout(this);
    page->addWidget(frame);
    cmd_mtx_save = findChild<QPushButton*>(QStringLiteral("cmd_mtx_save"));
    cmd_mtx_delete = findChild<QPushButton*>(QStringLiteral("cmd_mtx_delete"));
}

bool MatrixTab::allows(workflow::MasterAction action) const
{
    return catalogueRights().allows(m_state.CurrentRoleCode, action);
}

bool MatrixTab::hasBox(const QString& objectName) const
{
    return objectName == db_mtx_code->objectName();
}

void MatrixTab::setChoices(const QString&, const workflow::MasterChoices& entries)
{
    const QScopedValueRollback quiet(m_filling, true);
    db_mtx_code->clear();
    for (const auto& [id, code] : entries)
        db_mtx_code->addItem(code, id);
    db_mtx_code->setEditText(QString());
}

void MatrixTab::listEveryMatrix()
{
    widgets::RunAction(kErrorTitle, [&] {
        fillMatrixGrid({}, {});
        ClearMatrixAssignment();
    });
}

void MatrixTab::ClearMatrixAssignment()
{
    cmd_mtx_delete->setEnabled(false);
    txt_search_code->clear();
    txt_search_name->clear();
    m_selectedMatrixId.reset();
    {
        const QScopedValueRollback quiet(m_filling, true);
        db_mtx_code->setEditText(QString());
    }
    txt_mtx_name->clear();
    txt_mtx_desc->clear();
    tv_item->clear();
    tv_mtx->clear();
    showTotal(lbl_tot_item, tv_item, true);
    showTotal(lbl_tot_mtx, tv_mtx, true);
}

void MatrixTab::fillMatrixGrid(const QString& code, const QString& name)
{
    const QScopedValueRollback quiet(m_filling, true);
    db::Query rows = m_store.search(code, name);
    m_model->refill(rows);
    dgmtx->setCurrentIndex(QModelIndex());
    m_rowChangeOn = true;
}

void MatrixTab::cmd_mtx_search_Click()
{
    widgets::RunAction(kErrorTitle, [&] {
        txt_mtx_desc->clear();
        fillMatrixGrid(db_mtx_code->currentText(), txt_mtx_name->text());
        if (m_model->totalRows() == 0)
            widgets::WarnSearchNotFound();
        cmd_mtx_delete->setEnabled(false);
    });
}

void MatrixTab::db_mtx_code_Change(const QString& text)
{
    if (m_filling)
        return;
    const int entry = db_mtx_code->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry < 0)
        return;
    widgets::RunAction(kErrorTitle, [&] {
        if (const std::optional<MatrixRow> matrix = m_store.matrix(db_mtx_code->itemData(entry).toLongLong()))
            loadMatrix(*matrix);
    });
}

void MatrixTab::dgmtx_RowChange(const QModelIndex& current)
{
    if (!m_rowChangeOn || m_filling)
        return;
    const int row = m_model->rowOf(current);
    if (row < 0)
        return;
    widgets::RunAction(kErrorTitle, [&] {
        const MatrixRow matrix{*m_model->idAt(row), m_model->valueAt(row, QStringLiteral("code")).toString(),
                               m_model->valueAt(row, QStringLiteral("name")).toString(),
                               m_model->valueAt(row, QStringLiteral("description")).toString()};
        {
            const QScopedValueRollback quiet(m_filling, true);
            db_mtx_code->setEditText(matrix.code);
        }
        cmd_mtx_delete->setEnabled(allows(workflow::MasterAction::Delete));
        loadMatrix(matrix);
    });
}

void MatrixTab::loadMatrix(const MatrixRow& matrix)
{
    const widgets::BusyCursor busy;
    txt_search_code->clear();
    txt_search_name->clear();
    m_selectedMatrixId = matrix.id;
    txt_mtx_name->setText(matrix.name);
    txt_mtx_desc->setText(matrix.description);
    show(tv_mtx, m_store.stored(matrix.id));
    showTotal(lbl_tot_mtx, tv_mtx, true);
    fillItemTree();
}

void MatrixTab::fillItemTree()
{
    const CandidateKind kind = findChild<QRadioButton*>(QStringLiteral("opt_detail"))->isChecked() ? CandidateKind::Item
                               : findChild<QRadioButton*>(QStringLiteral("opt_group"))->isChecked() ? CandidateKind::Group
                                                                                                     : CandidateKind::ItemInGroup;
    show(tv_item, m_store.candidates(kind, txt_search_code->text(), txt_search_name->text(), assignmentOf(tv_mtx)));
    showTotal(lbl_tot_item, tv_item, false);
}

void MatrixTab::cmd_mtx_isearch_Click()
{
    widgets::RunAction(kErrorTitle, [&] {
        {
            const widgets::BusyCursor busy;
            fillItemTree();
        }
        if (tv_item->topLevelItemCount() == 0)
            widgets::WarnSearchNotFound();
    });
}

void MatrixTab::show(widgets::GroupCheckTree* tree, const MatrixContent& content)
{
    tree->clear();
    for (const MemberEntry& item : content.items)
        addRoot(tree, item.text, item.itemId, true);
    for (const MatrixGroup& group : content.groups) {
        QTreeWidgetItem* node = addRoot(tree, group.group.text, group.group.itemId, false);
        for (const MemberEntry& member : group.members)
            tree->addMember(node, member.text, member.itemId, member.text);
    }
    tree->expandAll();
}

MatrixAssignment MatrixTab::assignmentOf(const widgets::GroupCheckTree* tree) const
{
    MatrixAssignment assignment;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* root = tree->topLevelItem(i);
        const qint64 id = widgets::GroupCheckTree::entryOf(root).id;
        if (isItemNode(root)) {
            assignment.items.insert(id);
            continue;
        }
        for (int j = 0; j < root->childCount(); ++j)
            assignment.members.insert({id, widgets::GroupCheckTree::entryOf(root->child(j)).id});
    }
    return assignment;
}

void MatrixTab::checkAll(widgets::GroupCheckTree* tree, bool checked)
{
    const widgets::BusyCursor busy;
    tree->setAllChecks(checked);
}

void MatrixTab::move(widgets::GroupCheckTree* source, widgets::GroupCheckTree* destination)
{
    {
        const widgets::BusyCursor busy;
        for (int i = 0; i < source->topLevelItemCount(); ++i) {
            QTreeWidgetItem* root = source->topLevelItem(i);
            if (!widgets::GroupCheckTree::isChecked(root))
                continue;
            QTreeWidgetItem* target = sameRoot(destination, root);
            if (!target)
                target = addRoot(destination, root->text(0), widgets::GroupCheckTree::entryOf(root).id, isItemNode(root));
            for (int j = 0; j < root->childCount(); ++j) {
                const QTreeWidgetItem* member = root->child(j);
                if (widgets::GroupCheckTree::isChecked(member))
                    destination->addMember(target, member->text(0), widgets::GroupCheckTree::entryOf(member).id, member->text(0));
            }
            target->setExpanded(true);
        }
        // The moved nodes leave the source; a group keeps its node, unticked, while members stay.
        for (int i = source->topLevelItemCount() - 1; i >= 0; --i) {
            QTreeWidgetItem* root = source->topLevelItem(i);
            for (int j = root->childCount() - 1; j >= 0; --j) {
                if (widgets::GroupCheckTree::isChecked(root->child(j)))
                    delete root->takeChild(j);
            }
            if (isItemNode(root)) {
                if (widgets::GroupCheckTree::isChecked(root))
                    delete source->takeTopLevelItem(i);
            } else if (root->childCount() == 0) {
                delete source->takeTopLevelItem(i);
            } else if (widgets::GroupCheckTree::isChecked(root)) {
                source->toggle(root);
            }
        }
    }
    showTotal(lbl_tot_item, tv_item, false);
    showTotal(lbl_tot_mtx, tv_mtx, false);
    chk_all_item->setChecked(false);
    chk_all_mtx->setChecked(false);
}

void MatrixTab::showTotal(QLabel* total, const widgets::GroupCheckTree* tree, bool trailingBlank)
{
    // Group nodes count as nodes too.
    total->setText(QStringLiteral("Total : ") + QString::number(nodeCount(tree)) + (trailingBlank ? QStringLiteral(" Items ") : QStringLiteral(" Items")));
}

std::optional<qint64> MatrixTab::chosenMatrix() const
{
    const int entry = db_mtx_code->findText(db_mtx_code->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry < 0 || db_mtx_code->currentText().isEmpty())
        return std::nullopt;
    return db_mtx_code->itemData(entry).toLongLong();
}

void MatrixTab::cmd_mtx_save_Click()
{
    if (!allows(workflow::MasterAction::Save))
        return;
    dgmtx->setEnabled(true);
    const std::optional<qint64> matrix = chosenMatrix();
    if (!matrix) {
        widgets::WarnInvalid(QStringLiteral("matrix"));
        db_mtx_code->setFocus(Qt::OtherFocusReason);
        return;
    }
    widgets::RunAction(kErrorTitle, [&] {
        bool saved = false;
        {
            const widgets::BusyCursor busy;
            saved = m_store.save(*matrix, assignmentOf(tv_mtx));
        }
        if (!saved) {
            widgets::WarnChangedByOthers({db_mtx_code->currentText()});
            return;
        }
        widgets::ShowActionMessage(QStringLiteral("save"));
    });
}

void MatrixTab::cmd_mtx_delete_Click()
{
    if (!allows(workflow::MasterAction::Delete))
        return;
    if (!m_selectedMatrixId) {
        widgets::WarnSelectRecordForDelete();
        return;
    }
    if (!widgets::ShowActionMessage(QStringLiteral("delete")))
        return;
    const qint64 matrix = *m_selectedMatrixId;
    widgets::RunAction(kErrorTitle, [&] {
        const widgets::BusyCursor busy;
        m_store.remove(matrix);
        ClearMatrixAssignment();
        fillItemTree();
    });
}

} // namespace pelmora::catalogue::ui
