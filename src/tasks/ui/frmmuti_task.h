#pragma once

#include "tasks/TaskFilter.h"
#include "tasks/TaskRights.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;
class QTreeWidget;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::shell {
class WindowRegistry;
struct WindowContext;
}

namespace pelmora::widgets {
class MarkedGridEditing;
}

namespace pelmora::tasks::ui {

class TaskFilterPanel;
class TaskGridDelegate;
class TaskGridModel;

// The multi-row task window ("Scheduled Tasks"): up to 8332 tasks in one grid whose results,
// units, dates and limits are typed in place, with the filters of the task list, the rights of
// the search that loaded the grid, the details, PDF and job assignment print of a row.
//
// Save stores the edited complete rows (one transaction, compare-and-set on the loaded status);
// fill-all, clear and ISO SAVE act on the marked rows; remarks opens the remark dialog on the
// current row. model() holds the rows (cells by TaskGridModel::Column, marks, editedRows()),
// shownSearch() the search that loaded it.
class frmmuti_task : public QWidget {
    Q_OBJECT
public:
    explicit frmmuti_task(shell::WindowContext& context);

    TaskGridModel* model() const { return m_model; }
    const std::optional<TaskFilter>& shownSearch() const { return m_shown; }
    // Searches again with the filters as they stand (unsaved edits are dropped).
    void cmd_st_search_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void Form_Load();
    void LoadIsoList();
    void LoadMultiTaskGrid(const TaskFilter& filter);
    void ApplyGridEditRights();
    void EnableEditButtons(bool enabled);
    // Opens the cell's editor, or turns its mark over, when the rights of the loaded search let
    // the user; a click may turn marks, Enter only opens editors.
    void actOnCell(const QModelIndex& index, bool byClick);
    TaskUser user() const;

    void Command3_Click();
    void cmd_resultall_Click();
    void Command2_Click();
    void cmd_iso_save_Click();
    void Command5_Click();
    void cmd_ST_sample_Click();
    void cmd_view_pdf_Click();
    void Command1_Click();

    common::AppState& m_state;
    shell::WindowRegistry& m_windows;
    TaskRights m_rights;

    TaskFilterPanel* m_panel = nullptr;
    QLabel* lbltotal = nullptr;
    QLabel* Label10 = nullptr;
    QTreeWidget* lst_lab_manager1 = nullptr;
    QTableView* fg = nullptr;
    TaskGridModel* m_model = nullptr;
    TaskGridDelegate* m_delegate = nullptr;
    widgets::MarkedGridEditing* m_editing = nullptr;
    QCheckBox* Check1 = nullptr;
    QComboBox* dbresult = nullptr;
    QComboBox* dbunit = nullptr;
    QLineEdit* msk_com_date = nullptr;
    QToolButton* cmd_resultall = nullptr;
    QToolButton* Command2 = nullptr;
    QToolButton* Command3 = nullptr;
    QToolButton* Command5 = nullptr;
    QToolButton* cmd_ST_sample = nullptr;
    QToolButton* cmd_view_pdf = nullptr;
    QToolButton* Command1 = nullptr;
    QToolButton* Command4 = nullptr;
    QToolButton* cmd_iso_save = nullptr;

    std::optional<TaskFilter> m_shown; // the search that loaded the grid
    TaskGridRights m_gridRights;
    QString m_statusOnFocus; // the status text when the box got the focus
    bool m_loadedOnce = false;
    bool m_searching = false;
};

} // namespace pelmora::tasks::ui
