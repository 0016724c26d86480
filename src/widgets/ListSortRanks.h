#pragma once

#include <QVariant>
#include <vector>

namespace pelmora::widgets {

// The place of every sort key (ListSortKey) in the order of ListSortKey::lessThan, 0 the first:
// keys that neither comes before have the same place. Rows compared by their places take the
// order their keys give, and a sort compares each pair of keys once at most, not at every step.
std::vector<int> sortRanks(const std::vector<QVariant>& keys);

} // namespace pelmora::widgets
