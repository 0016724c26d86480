#pragma once

#include "changes/ChangeCriteria.h"
#include "db/Query.h"

#include <QDate>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::changes {

// The approved and finished lines that the grid lists at most.
inline constexpr int kApprovedLineLimit = 9000;
// About how many lines a page of the grid reads: its receive days are read whole.
inline constexpr int kApprovedLinesPerPage = 1000;

// A page of the approved and finished lines: the executed query of its rows (none once the cap is
// read), the earliest receive day it holds (the next page continues before it), and whether more may
// follow.
struct ApprovedPage {
    std::optional<db::Query> rows;
    QDate firstDay;
    bool more = false;
};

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

    db::Query rows(const ChangeCriteria& criteria) const;

    // The Approved list a page at a time, in its order: the lines of whole receive days before
    // `before` (none: from the newest), as many days as hold about linesPerPage lines, and never
    // more lines than kApprovedLineLimit less those read.
    ApprovedPage approvedPage(const ChangeCriteria& criteria, std::optional<QDate> before, int rowsRead,
                              int linesPerPage = kApprovedLinesPerPage) const;
    // How many lines the Approved list holds, at most kApprovedLineLimit.
    qint64 approvedCount(const ChangeCriteria& criteria) const;

private:
    db::Database& m_db;
};

} // namespace pelmora::changes
