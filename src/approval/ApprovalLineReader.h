#pragma once

#include "approval/ApprovalLine.h"

#include <QString>
#include <optional>

namespace pelmora::db {
class Query;
}

// How the approval lists read one leaf line of a line view (view_section_manager_new and the views
// built on it, aliased "v"): the columns to select, the joins they need (the team of the line's method,
// aliased tm, tl and its leader ls; the last approver stLA) and the reader of a row. A query selects
// these columns first, in this order; its own columns may follow.
namespace pelmora::approval {

QString ApprovalLineColumns();
QString ApprovalLineJoins();
// The number of columns of ApprovalLineColumns(): the index of a query's first own column.
int ApprovalLineColumnCount();

// Reads the line of the query's current row and works out its MRL marks.
void ReadApprovalLine(const db::Query& q, ApprovalLine& line);
// The document rule of the line's team ("Y", "N"); nothing when the method has no team.
std::optional<QString> ApprovalLineTeamDocumentFlag(const db::Query& q);
// Live result documents on file for the line's sample and method.
qint64 ApprovalLineDocumentCount(const db::Query& q);

} // namespace pelmora::approval
