#include "widgets/ListSortRanks.h"

#include "widgets/ListSortKey.h"
#include "widgets/TextHash.h"

#include <QHash>
#include <algorithm>
#include <numeric>

namespace pelmora::widgets {

namespace {

// A text key among those of a sort, read in place.
struct KeyText {
    QStringView text;
    friend bool operator==(KeyText left, KeyText right) { return left.text == right.text; }
};

size_t qHash(KeyText key, size_t seed)
{
    return textHash(key.text, seed);
}

} // namespace

std::vector<int> sortRanks(const std::vector<QVariant>& keys)
{
    // Each distinct text is put in order once: a list repeats its texts many times (the lines of a
    // job, a status, a code), and comparing texts is the slow part of a sort. Other keys are
    // compared as they come.
    std::vector<int> groupOf(keys.size());
    std::vector<std::size_t> firstRow;   // of each group, the row whose key stands for it
    QHash<KeyText, int> textGroups;      // a text --> its group + 1
    for (std::size_t row = 0; row < keys.size(); ++row) {
        const QVariant& key = keys[row];
        const int next = int(firstRow.size());
        int group = next;
        if (key.typeId() == QMetaType::QString) {
            int& found = textGroups[KeyText{*static_cast<const QString*>(key.constData())}];
            if (found == 0)
                found = next + 1;
            group = found - 1;
        }
        if (group == next)
            firstRow.push_back(row);
        groupOf[row] = group;
    }
    const auto groupLess = [&](int left, int right) {
        return ListSortKey::lessThan(keys[firstRow[std::size_t(left)]], keys[firstRow[std::size_t(right)]]);
    };
    std::vector<int> groups(firstRow.size());
    std::iota(groups.begin(), groups.end(), 0);
    std::sort(groups.begin(), groups.end(), groupLess);
    std::vector<int> rankOf(groups.size());
    int rank = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i > 0 && groupLess(groups[i - 1], groups[i]))
            ++rank;
        rankOf[std::size_t(groups[i])] = rank;
    }
    std::vector<int> ranks(keys.size());
    for (std::size_t row = 0; row < keys.size(); ++row)
        ranks[row] = rankOf[std::size_t(groupOf[row])];
    return ranks;
}

} // namespace pelmora::widgets
