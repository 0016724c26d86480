#pragma once

#include "approval/ApprovalLine.h"
#include "approval/ItemSearch.h"

namespace pelmora::db {
class Database;
class Query;
}

namespace pelmora::approval {

// The fill of the team-leader and section-manager lists: reads the lines that the search asks for
// with one query (the team leader, the team's document rule and the last approver joined; a
// method that belongs to several teams gives one line per team), newest job first, works out
// every line's MRL marks, keeps the lines that the "File Waiting" split and the mark filter let
// through, and reads the ISO marks of the lines kept. Every value reaches SQL bound.
ApprovalLines ReadApprovalLines(db::Database& db, const ItemSearch& search);

// The fill's query with its values bound, not yet run (the benchmark measures it bare).
db::Query ApprovalLinesQuery(db::Database& db, const ItemSearch& search);

} // namespace pelmora::approval
