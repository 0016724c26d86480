/*
 * Assigns member items to a matrix: the user picks a matrix by code or from the grid, changes its
 * members in the trees, and saves or deletes the assignment. Both ways of picking end in
 * loadMatrix(), which fills the boxes and trees and remembers the matrix id. Saving takes the
 * matrix from the code box, while deleting takes the remembered id. Because the code box and the
 * grid signal changes made by the program as well, m_filling is raised around such changes to keep
 * the handlers quiet.
 */
#include "catalogue/ui/MatrixTab.h"

#include "catalogue/CatalogueRights.h"
#include "catalogue/ui/CatalogueTabLayout.h"
#include "catalogue/ui/MembershipTrees.h"
#include "common/AppState.h"
#include "widgets/BusyCursor.h"
#include "widgets/ListSortProxy.h"
#include "widgets/MessageBoxes.h"
#include "widgets/QueryTableModel.h"
#include "widgets/RunAction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

namespace pelmora::catalogue::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Error");

QLineEdit* lineBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

} // namespace

MatrixTab::MatrixTab(common::AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_store(state.db(), state.CurrentStaffId)
{
    // Has to come first: it creates the grid, code box and button pointers used in the rest of the
    // constructor.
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
    // Delete stays off until a grid row is picked; dgmtx_RowChange() turns it on if the role
    // allows it.
    cmd_mtx_delete->setEnabled(false);
    connect(findChild<QPushButton*>(QStringLiteral("cmd_mtx_new")), &QPushButton::clicked, this,
            &MatrixTab::ClearMatrixAssignment);
    connect(findChild<QPushButton*>(QStringLiteral("cmd_mtx_search")), &QPushButton::clicked, this,
            &MatrixTab::cmd_mtx_search_Click);
    connect(cmd_mtx_save, &QPushButton::clicked, this, &MatrixTab::cmd_mtx_save_Click);
    connect(cmd_mtx_delete, &QPushButton::clicked, this, &MatrixTab::cmd_mtx_delete_Click);
    connect(db_mtx_code, &QComboBox::currentTextChanged, this, &MatrixTab::db_mtx_code_Change);
    // A view gets a new selection model when a model is set on it, so this connection must follow
    // showIn(); made earlier, it would listen to a discarded one.
    connect(dgmtx->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &MatrixTab::dgmtx_RowChange);
}

void MatrixTab::layOut()
{
    auto* frame = new QGroupBox(QStringLiteral("Assign Matrix Item"), this);
    db_mtx_code = new QComboBox(frame);
    db_mtx_code->setObjectName(QStringLiteral("db_mtx_code"));
    db_mtx_code->setEditable(true);
    // Typed text serves as a search condition too, so Enter must not add it to the list of matrix
    // codes.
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
    top->addLayout(makeButtons(
        {{"cmd_mtx_new", "NEW"}, {"cmd_mtx_search", "SEARCH"}, {"cmd_mtx_save", "SAVE"}, {"cmd_mtx_delete", "DELETE"}},
        frame));

    const widgets::MessageBoxRequest lastMember{QStringLiteral("Warning"),
                                                QStringLiteral(" Please select  one less than item maintance  "),
                                                widgets::MessageKind::Information};
    m_trees = new MembershipTrees(m_state.db(), {lastMember, lastMember}, frame);

    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(top);
    frameLayout->addWidget(m_trees, 1);
    auto* page = new QVBoxLayout(this);
    page->addWidget(frame);
    // The buttons are made by makeButtons(), so their pointers are fetched by name once the
    // buttons exist under this widget.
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

// The box name is ignored because hasBox() accepts only the code box. The id goes in as item data,
// from which the handlers read the matrix id.
void MatrixTab::setChoices(const QString&, const workflow::MasterChoices& entries)
{
    const QScopedValueRollback quiet(m_filling, true);
    db_mtx_code->clear();
    for (const auto& [id, code] : entries)
        db_mtx_code->addItem(code, id);
    // Adding the first entry to an empty combo box makes it current and puts its code in the edit
    // field; this blanks the field again. The guard above is still active, so no matrix is loaded
    // along the way.
    db_mtx_code->setEditText(QString());
}

void MatrixTab::listEveryMatrix()
{
    widgets::RunAction(kErrorTitle, [&] {
        // Fills the grid with an empty code and name, and clears the boxes afterwards. Unlike the
        // SEARCH button, this gives no message when there are no rows.
        fillMatrixGrid({}, {});
        ClearMatrixAssignment();
    });
}

void MatrixTab::ClearMatrixAssignment()
{
    cmd_mtx_delete->setEnabled(false);
    m_trees->clearSearch();
    // Without a remembered id, DELETE asks for a record to be selected instead of removing the
    // previous matrix.
    m_selectedMatrixId.reset();
    {
        // The inner block limits the guard to the one change that would trigger
        // db_mtx_code_Change().
        const QScopedValueRollback quiet(m_filling, true);
        db_mtx_code->setEditText(QString());
    }
    txt_mtx_name->clear();
    txt_mtx_desc->clear();
    m_trees->clear();
}

void MatrixTab::fillMatrixGrid(const QString& code, const QString& name)
{
    const QScopedValueRollback quiet(m_filling, true);
    db::Query rows = m_store.search(code, name);
    m_model->refill(rows);
    // With no current row, a click on any row counts as a change, the first one included, and
    // loads its matrix.
    dgmtx->setCurrentIndex(QModelIndex());
    // Row changes are ignored until this is set, so the grid reacts only once a search has filled
    // it.
    m_rowChangeOn = true;
}

void MatrixTab::cmd_mtx_search_Click()
{
    widgets::RunAction(kErrorTitle, [&] {
        // The description is not a search condition, so what is left of an earlier matrix is
        // removed.
        txt_mtx_desc->clear();
        fillMatrixGrid(db_mtx_code->currentText(), txt_mtx_name->text());
        if (m_model->totalRows() == 0)
            widgets::WarnSearchNotFound();
        cmd_mtx_delete->setEnabled(false);
    });
}

// Runs on each change of the text, typing included. A partly typed code matches no entry and is
// ignored; the matrix loads once the text equals a code, with case counting: ab does not find AB.
void MatrixTab::db_mtx_code_Change(const QString& text)
{
    if (m_filling)
        return;
    const int entry = db_mtx_code->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry < 0)
        return;
    widgets::RunAction(kErrorTitle, [&] {
        // The matrix is read again from the store, and if it is no longer found there the screen
        // stays as it is.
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
            // Putting the code in the box would otherwise call db_mtx_code_Change() and load the
            // same matrix a second time. The guard ends before loadMatrix() is called.
            const QScopedValueRollback quiet(m_filling, true);
            db_mtx_code->setEditText(matrix.code);
        }
        cmd_mtx_delete->setEnabled(allows(workflow::MasterAction::Delete));
        loadMatrix(matrix);
    });
}

// The shared end of both ways of picking a matrix. It leaves the code box alone, since that
// already holds the code when this is called.
void MatrixTab::loadMatrix(const MatrixRow& matrix)
{
    const widgets::BusyCursor busy;
    m_trees->clearSearch();
    m_selectedMatrixId = matrix.id;
    txt_mtx_name->setText(matrix.name);
    txt_mtx_desc->setText(matrix.description);
    m_trees->showMatrix(m_store.stored(matrix.id));
}

std::optional<qint64> MatrixTab::chosenMatrix() const
{
    // Looks the id up by text because setEditText() does not move the current index, so the box's
    // current entry may belong to another matrix. Empty text is refused even if an entry had an
    // empty code.
    const int entry = db_mtx_code->findText(db_mtx_code->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry < 0 || db_mtx_code->currentText().isEmpty())
        return std::nullopt;
    return db_mtx_code->itemData(entry).toLongLong();
}

void MatrixTab::cmd_mtx_save_Click()
{
    // Repeats the check behind the button's enabled state, so the right is tested again at the
    // moment of saving.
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
            // The block ends the busy cursor before either message box opens.
            const widgets::BusyCursor busy;
            saved = m_store.save(*matrix, m_trees->members());
        }
        if (!saved) {
            // A false result means that nothing was saved; the trees keep the user's members on
            // screen.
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
    // Copied before the work starts, since ClearMatrixAssignment() resets the member.
    const qint64 matrix = *m_selectedMatrixId;
    widgets::RunAction(kErrorTitle, [&] {
        const widgets::BusyCursor busy;
        // Removal comes first: if it throws, the clearing is skipped and the matrix stays on
        // screen. The candidates are filled last, after ClearMatrixAssignment() has emptied the
        // trees.
        m_store.remove(matrix);
        ClearMatrixAssignment();
        m_trees->fillCandidates();
    });
}

} // namespace pelmora::catalogue::ui
