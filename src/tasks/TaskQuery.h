#pragma once

#include "db/Query.h"
#include "db/SqlConditions.h"
#include "tasks/TaskFilter.h"

namespace pelmora::db {
class Database;
}

namespace pelmora::tasks {

// The rows of the task screens for one filter, one query each.
//
// The conditions name columns that every task view has (view_scheduled_report2,
// view_scheduled_table), each bound ("column op :pN"):
//   receive_date >= from and < to + 1 day (whole days), test_item_id, method_id, regis_flag and
//   job_batch_no (the job by its kind and batch number, never by characters of its reference),
//   sample_no, ma_sbs (<> 'N/A' for "MA/SBS"), analyst_id (the analyst by staff id), the LIKE
//   patterns on analysts_staff, test_item and method_detail, and
//   status IN (codes) (an empty code matches nothing).
// Lines without a sample ID are never listed.
// The most rows that the multi-row task grid lists.
constexpr int kTaskGridLimit = 8332;

// Which rows of the task list a page holds: the order (a column of the list, see
// TaskQuery::listSortsBy; empty for the list's own order) and the rows before it.
struct TaskListPage {
    static constexpr int kRows = 500;
    QString sortField = {};
    bool descending = false;
    int rowsRead = 0;
    int rows = kRows;
};

class TaskQuery {
public:
    TaskQuery(db::Database& db, TaskFilter filter) : m_db(db), m_filter(std::move(filter)) {}

    const TaskFilter& filter() const { return m_filter; }

    // The filter's conditions, to follow a where clause over a task view.
    db::SqlConditions conditions() const;

    // A page of the task list (the lines of view_scheduled_report2), executed: the keys of the
    // lines found are ordered and the page's lines read by them, so that a page costs the order of
    // the keys and its own rows, not every line found. In the list's own order the
    // newest receive day comes first, then batch and sample descending and test item ascending;
    // sorted by a column, empty values come first in ascending order, and ties fall to the sample
    // ID, then the line. Its columns are those of the view that the list shows or keeps
    // (Passed_by as passed_by), with the keys and values of the order (key_flag, key_id, sort_1 ...). Throws
    // db::DbError for a field that listSortsBy() refuses.
    db::Query taskList(const TaskListPage& page) const;
    // Every line of the task list in its own order, executed (the multiple update of analysts).
    db::Query wholeTaskList() const;
    // How many lines the task list holds.
    qint64 taskListCount() const;
    // Whether the task list can be ordered by a field: only the list's own columns have an order.
    static bool listSortsBy(const QString& field);

    // The multi-row task grid (the lines of view_scheduled_table), executed: at most kTaskGridLimit
    // rows, batch and sample descending, test item ascending, ties falling to the line. The keys
    // of the lines found in the newest jobs of the search's kind are ordered first, those of every
    // line found only when these do not fill the grid; the lines are then read by their keys as
    // the task list's. The limits (mdl, loq, u_value) are the item's catalogue limits when
    // catalogueLimits is set (the lines in work), else the line's own.
    db::Query taskGrid(bool catalogueLimits) const;

private:
    db::Database& m_db;
    TaskFilter m_filter;
};

} // namespace pelmora::tasks
