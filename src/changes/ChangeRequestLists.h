#pragma once

#include "changes/ChangeCriteria.h"
#include "db/PagedList.h"
#include "db/Query.h"

namespace pelmora::db {
class Database;
}

namespace pelmora::changes {

// The approved and finished lines that the grid lists at most.
inline constexpr int kApprovedLineLimit = 9000;
// About how many lines a page of the grid reads: its receive days are read whole.
inline constexpr int kApprovedLinesPerPage = 1000;

// The queries of the change-request window's three lists, each executed with the criteria bound:
//   Approved     the approved ('A') and finished ('F') lines, at most kApprovedLineLimit of them,
//                newest receive day first, then batch and sample descending, item ascending;
//   Waiting      the lines whose request of the kind waits ('CR' for results, 'CM' for methods,
//                or the other mark while the line has requests of the kind), marked by a request;
//                sample_no carries "-" and the line's request number of the kind (1 when none);
//   NotApproved  the denied requests of the kind, sample_no with "-" and the request's number,
//                remarks the decider's note else the requester's, status the request's state
//                (methods: new_status, else lm_status), a method request's requested method.
// Every row carries flag, item_id (the line), id (the job), test_item_id, method_id and the
// line's status code.
class ChangeRequestLists {
public:
    explicit ChangeRequestLists(db::Database& db) : m_db(db) {}

    // The Waiting and NotApproved lists (the Approved list is an ApprovedLineSearch).
    db::Query rows(const ChangeCriteria& criteria) const;

private:
    db::Database& m_db;
};

// The Approved list of a search, read a page at a time: the approved and finished lines of the
// criteria, at most kApprovedLineLimit of them, in the list's one order (newest receive day first,
// then batch and sample descending, item ascending; the grid sorts the lines it holds itself, so a
// page asked for either way comes in this order). A page holds the lines of whole receive days, as
// many days as hold about linesPerPage lines, and continues before the receive day (rec_order) of
// the last line read; it never reads past the cap. A line is identified by its kind and id (flag,
// item_id).
class ApprovedLineSearch : public db::PagedList {
public:
    ApprovedLineSearch(db::Database& db, ChangeCriteria criteria, int linesPerPage = kApprovedLinesPerPage);

    const db::ListDeclaration& declaration() const override;
    db::ListPage page(const db::PageRequest& request) override;
    // How many lines the list holds, at most kApprovedLineLimit.
    qint64 count() override;

private:
    db::Database& m_db;
    ChangeCriteria m_criteria;
    int m_linesPerPage;
};

} // namespace pelmora::changes
