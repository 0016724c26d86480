#pragma once

#include "changes/DecisionStage.h"
#include "changes/RequestSearch.h"

namespace pelmora::db {
class Database;
class Query;
}

namespace pelmora::changes {

// The request lists of the deciding screens and of the status list, each one query over the
// request views with the search's conditions bound (the lists of one state over the views that
// start from the requests in that state), newest receive day first, then batch and
// sample descending, item ascending. Every row carries the request (t_rull_id / t_method_id), its
// line (item_id, flag), its number in sample_no ("26-00012-2"; 1 when it has none), its values,
// notes and status codes, and due_over.
class RequestLists {
public:
    explicit RequestLists(db::Database& db) : m_db(db) {}

    // The result requests in the tab's state ('WA', 'A', 'NA').
    db::Query resultRequests(const RequestSearch& search, DecisionTab tab) const;
    // The method requests of a stage in the tab's state (MethodTabState); the stage must not be None.
    db::Query methodRequests(const RequestSearch& search, MethodStage stage, DecisionTab tab) const;
    // The decided requests: approved, denied or cancelled by the requester (new_status set and
    // not 'WA'); sample_no is the plain sample ID.
    db::Query decidedResults(const RequestSearch& search) const;
    db::Query decidedMethods(const RequestSearch& search) const;

private:
    db::Database& m_db;
};

} // namespace pelmora::changes
