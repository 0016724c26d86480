#pragma once

#include "db/PagedList.h"
#include "db/Query.h"
#include "db/SqlConditions.h"
#include "tasks/TaskFilter.h"

namespace pelmora::db {
class Database;
}

namespace pelmora::tasks {

// The most rows that the multi-row task grid lists.
constexpr int kTaskGridLimit = 8332;

// The rows of the task screens for one filter, one query each: the task list read a page at a
// time (a db::PagedList), every line of it at once, and the multi-row task grid.
//
// The conditions name columns that every task view has (view_scheduled_report2,
// view_scheduled_table), each bound ("column op :pN"):
//   receive_date >= from and < to + 1 day (whole days), test_item_id, method_id, regis_flag and
//   job_batch_no (the job by its kind and batch number, never by characters of its reference),
//   sample_no, ma_sbs (<> 'N/A' for "MA/SBS"), analyst_id (the analyst by staff id), the LIKE
//   patterns on analysts_staff, test_item and method_detail, and
//   status IN (codes) (an empty code matches nothing).
// Lines without a sample ID are never listed.
class TaskQuery : public db::PagedList {
public:
    static constexpr int kRowsPerPage = 500;

    TaskQuery(db::Database& db, TaskFilter filter, int rowsPerPage = kRowsPerPage)
        : m_db(db), m_filter(std::move(filter)), m_rowsPerPage(rowsPerPage)
    {
    }

    const TaskFilter& filter() const { return m_filter; }

    // The filter's conditions, to follow a where clause over a task view.
    db::SqlConditions conditions() const;

    // Every column of the task list is an order, continued by offset; a line is named by its flag
    // and id.
    const db::ListDeclaration& declaration() const override;
    // A page of the task list (the lines of view_scheduled_report2), executed: the keys of the
    // lines found are ordered and the page's lines read by them, so that a page costs the order of
    // the keys and its own rows, not every line found. In the list's own order the newest receive
    // day comes first, then batch and sample descending and test item ascending; sorted by a
    // column, empty values come first in ascending order, and ties fall to the sample ID, then the
    // line. Its columns are those of the view that the list shows or keeps (Passed_by as
    // passed_by), with the keys and values of the order (key_flag, key_id, sort_1 ...). Throws
    // db::DbError for a field that is not an order.
    db::ListPage page(const db::PageRequest& request) override;
    // How many lines the task list holds.
    qint64 count() override;
    // Every line of the task list in its own order, executed (the multiple update of analysts).
    db::Query wholeTaskList() const;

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
    int m_rowsPerPage;
};

} // namespace pelmora::tasks
