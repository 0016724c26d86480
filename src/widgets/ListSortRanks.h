#pragma once

#include <QVariant>
#include <functional>
#include <vector>

namespace pelmora::widgets {

// How a sort key (ListSortKey) is built from a cell's value.
using SortKeyOf = std::function<QVariant(const QVariant&)>;

// The place of every row's sort key in the order of ListSortKey::lessThan, 0 the first: keys that
// neither comes before have the same place. Rows compared by their places take the order their
// keys give, and a sort compares each pair of keys once at most, not at every step.
//
// The keys are the values themselves, or, with keyOf, built from them: a key is built once for
// each distinct text among the values (a list repeats its texts many times), and for each other
// value on its own.
std::vector<int> sortRanks(const std::vector<QVariant>& values, const SortKeyOf& keyOf = {});

} // namespace pelmora::widgets
