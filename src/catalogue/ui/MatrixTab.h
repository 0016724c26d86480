#pragma once

#include "catalogue/MatrixAssignmentStore.h"
#include "widgets/ListViewSorter.h"
#include "workflow/MasterTable.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::widgets {
class QueryTableModel;
}

namespace pelmora::catalogue::ui {

class MembershipTrees;

// The "Assign Matrix" tab: which items and item groups belong to a matrix. A matrix is chosen by
// its code or from the searched list; the candidate tree (by the search option and patterns) and
// the matrix tree show items on their own and groups with their members; ticked nodes move between
// the trees by ">>" and "<<" (a group's ticked members join the group's node on the other side);
// SAVE makes the matrix hold what its tree shows, DELETE empties the matrix's assignment.
class MatrixTab : public QWidget {
    Q_OBJECT
public:
    explicit MatrixTab(common::AppState& state, QWidget* parent = nullptr);

    // The matrix codes of db_mtx_code (read once by the screen).
    bool hasBox(const QString& objectName) const;
    void setChoices(const QString& boxName, const workflow::MasterChoices& entries);
    // The screen's opening: every matrix listed, the tab emptied.
    void listEveryMatrix();

private:
    void layOut();
    void ClearMatrixAssignment();
    void cmd_mtx_search_Click();
    void cmd_mtx_save_Click();
    void cmd_mtx_delete_Click();
    void db_mtx_code_Change(const QString& text);
    void dgmtx_RowChange(const QModelIndex& current);

    void loadMatrix(const MatrixRow& matrix);
    void fillMatrixGrid(const QString& code, const QString& name);
    std::optional<qint64> chosenMatrix() const;
    bool allows(workflow::MasterAction action) const;

    common::AppState& m_state;
    MatrixAssignmentStore m_store;
    widgets::QueryTableModel* m_model = nullptr;
    widgets::ListViewSorter m_sorter;
    std::optional<qint64> m_selectedMatrixId;
    bool m_rowChangeOn = false;
    bool m_filling = false;

    QComboBox* db_mtx_code = nullptr;
    QLineEdit* txt_mtx_name = nullptr;
    QLineEdit* txt_mtx_desc = nullptr;
    QTableView* dgmtx = nullptr;
    MembershipTrees* m_trees = nullptr;
    QPushButton* cmd_mtx_save = nullptr;
    QPushButton* cmd_mtx_delete = nullptr;
};

} // namespace pelmora::catalogue::ui
