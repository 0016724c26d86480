#pragma once

#include "tasks/TaskFilter.h"
#include "tasks/TaskRights.h"
#include "widgets/ListViewSorter.h"

#include <QWidget>
#include <optional>

class QLabel;
class QToolButton;
class QTreeView;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::shell {
class WindowRegistry;
struct WindowContext;
}

namespace pelmora::widgets {
class ListPager;
}

namespace pelmora::tasks::ui {

class TaskFilterPanel;
class TaskListModel;

// The task list ("Scheduled Tasks"): the leaf lines of registered jobs by analyst, receive dates,
// status, batch, kind, job type, sample, item and method, with their dates, MRL data, result and
// approval state, and the job assignment print.
//
// For the windows that build on it: the search that filled the list is shownSearch() (its
// analyst and statuses decide the rights of the list, whatever the boxes say since); the listed
// rows are model() (one leaf line a row: valueAt(row, "item_id") and "flag" name the line,
// "id" the job, "sample_no", "batch_no", "status", "analyst_id", "method_id" ...);
// RefreshTaskList() searches again with the boxes as they stand; afterwards no row counts as chosen.
class frmScheduledTasks : public QWidget {
    Q_OBJECT
public:
    explicit frmScheduledTasks(shell::WindowContext& context);

    const std::optional<TaskFilter>& shownSearch() const { return m_shown; }
    TaskListModel* model() const { return m_model; }
    void RefreshTaskList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void Form_Load();
    void cmd_st_search_Click();
    void LoadTaskList(const TaskFilter& filter);
    // Shows the number of lines found.
    void showCount(qint64 found);
    // The buttons and the message that go with a search that found lines, or none.
    void showWhetherFound(bool found);
    // Reads the ISO marks of the rows just read (first..last).
    void readMarks(int first, int last);
    void applyButtonRights(const TaskSearchScope& search);
    void applyRoleColumns();
    TaskUser user() const;
    ManagerFlags managerFlags() const;
    TaskRowState rowState(int row) const;
    // The model row of the list's current row, when the list has rows and one is current.
    std::optional<int> currentRow() const;
    QString rowText(int row, const char* field) const;

    void cmd_st_result_Click();
    void lst_task_DblClick();
    // Opens the result entry dialog on the row; the list is searched again when it stored a result.
    void openResultEntry(int row);
    // "You can not enter result" (the button's and the list's refusals differ in their blanks).
    void refuseResult(const QString& text);
    void cmd_st_analysts_Click();
    void Command2_Click();
    void cmd_ST_sample_Click();
    void cmd_view_PDF_Click();
    void Command1_Click();

    common::AppState& m_state;
    shell::WindowRegistry& m_windows;
    TaskRights m_rights;

    TaskFilterPanel* m_panel = nullptr;
    QTreeView* lst_task = nullptr;
    TaskListModel* m_model = nullptr;
    widgets::ListPager* m_pager = nullptr;
    widgets::ListViewSorter m_sorter;
    QLabel* Label6 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* lblNoitem = nullptr;
    QToolButton* cmd_st_analysts = nullptr;
    QToolButton* Command2 = nullptr;
    QToolButton* cmd_ST_sample = nullptr;
    QToolButton* cmd_view_PDF = nullptr;
    QToolButton* cmd_st_result = nullptr;
    QToolButton* Command1 = nullptr;

    std::optional<TaskFilter> m_shown; // the search that filled the list
    bool m_filledOnce = false;         // a first fill that finds nothing says nothing
    bool m_rowChosen = false;          // a row was chosen since the list was filled
    bool m_searching = false;
};

} // namespace pelmora::tasks::ui
