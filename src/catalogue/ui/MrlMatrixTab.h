#pragma once

#include "catalogue/MrlMatrixStore.h"
#include "widgets/ListViewSorter.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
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

// The "Assign MRL Matrix" tab: the MRL matrices of each country with the items and the items of
// groups that each holds. Choosing a cell of the list loads that matrix and its trees afresh
// (unsaved changes of the boxes and trees go); SAVE writes the header and makes the members what
// the matrix tree holds; COPY duplicates the chosen matrix as "TMP<id>-<name>"; DELETE removes it
// with its members and values. Only SystemSupport and Receptionist save, copy and delete.
class MrlMatrixTab : public QWidget {
    Q_OBJECT
public:
    explicit MrlMatrixTab(common::AppState& state, QWidget* parent = nullptr);

    // The screen's opening: the countries, every matrix listed (both statuses, a warning when there
    // is none), the tab emptied, then the status box offers "Active" and "Inactive".
    void load();

signals:
    // A matrix was saved, copied or deleted: the lists of matrix names change.
    void matricesChanged();

private:
    void layOut();
    void ResetMatrixForm();
    void cmd_mtx_search_Click();
    void cmd_mtx_save_Click();
    void cmd_mtx_delete_Click();
    void cmd_mtx_copy_Click();
    void dgmtx_RowColChange(const QModelIndex& current);
    void search();
    bool allows(MrlMatrixAction action) const;
    std::optional<qint64> shownMatrix() const;

    common::AppState& m_state;
    MrlMatrixStore m_store;
    widgets::QueryTableModel* m_model = nullptr;
    widgets::ListViewSorter m_sorter;
    bool m_rowChangeOn = true;

    QLineEdit* txt_mtx_id = nullptr;
    QLineEdit* txt_mtx_name = nullptr;
    QPlainTextEdit* txt_mtx_desc = nullptr;
    QComboBox* db_Country = nullptr;
    QComboBox* cbo_mtx_status = nullptr;
    QCheckBox* chk_half_mrl = nullptr;
    QPushButton* cmd_mtx_save = nullptr;
    QPushButton* cmd_mtx_copy = nullptr;
    QPushButton* cmd_mtx_delete = nullptr;
    QTableView* dgmtx = nullptr;
    MembershipTrees* m_trees = nullptr;
};

} // namespace pelmora::catalogue::ui
