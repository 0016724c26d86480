#pragma once

#include "commerce/QuotationCatalogue.h"

// The rules of the item and group picker: turning marked catalogue entries into lines, the grid of
// the chosen lines, and the removal of marked rows from it.
namespace pelmora::commerce {

// A single item not yet among the lines (as "i" or "I") is appended as an "i" line at its price.
// Returns false when it was a line already.
bool AddItemLine(QList<workflow::TestLineRecord>& lines, const CatalogueEntry& item);

// A group with its marked members: a group already among the lines (its last line) receives the
// members it does not hold yet, otherwise a new "g" line is appended. Members are priced in whole
// units (halves to even). The line is then priced by the group rule: every member of the group
// chosen gives the group price and "Y", otherwise the smaller of the members' sum and the group
// price and "N". A new group without a marked member is not added (false).
bool AddGroupLine(QList<workflow::TestLineRecord>& lines, const CatalogueEntry& group,
                  const QList<CatalogueEntry>& members);

// One row of the chosen lines' grid: test item, method and unit price as shown.
struct ChosenGridRow {
    QString item;
    QString method;
    QString price;
    bool isMember = false;
    bool operator==(const ChosenGridRow&) const = default;
};
QList<ChosenGridRow> ChosenGridRows(const QList<workflow::TestLineRecord>& lines);

// Removes the marked rows of the grid as it stood (marks by row, 0 the first line's row): a marked
// line row takes its line with its members, a marked member row its member, and the last member of
// a line takes the line.
void DeleteMarkedRows(QList<workflow::TestLineRecord>& lines, const QList<bool>& marks);

// A group line that holds fewer members than its group's active items is charged no more than its
// members' sum; its price type and group price stay.
void RepricePartialGroups(QList<workflow::TestLineRecord>& lines, const QHash<qint64, qint64>& activeMemberCounts);

} // namespace pelmora::commerce
