#include "widgets/ListSortRanks.h"

#include "widgets/ListSortKey.h"
#include "widgets/TextHash.h"

#include <QHash>
#include <algorithm>
#include <numeric>

namespace pelmora::widgets {

std::vector<int> sortRanks(const std::vector<QVariant>& values, const SortKeyOf& keyOf)
{
    // Each distinct text is keyed and put in order once: a list repeats its texts many times (the
    // lines of a job, a status, a code), and building text keys and comparing them are the slow
    // parts of a sort. Other values are keyed and compared as they come.
    std::vector<int> groupOf(values.size());
    std::vector<QVariant> groupKeys; // of each group, the key of its values
    QHash<TextKey, int> textGroups;  // a text --> its group + 1
    QStringView previousText;        // the text of the row before
    bool previousIsText = false;
    for (std::size_t row = 0; row < values.size(); ++row) {
        const QVariant& value = values[row];
        const int next = int(groupKeys.size());
        int group = next;
        const bool isText = value.typeId() == QMetaType::QString;
        const QStringView text = isText ? QStringView(*static_cast<const QString*>(value.constData())) : QStringView();
        if (isText && previousIsText && sameText(text, previousText)) {
            // The rows of a list that repeat a text mostly follow one another.
            group = groupOf[row - 1];
        } else if (isText) {
            int& found = textGroups[TextKey{text}];
            if (found == 0)
                found = next + 1;
            group = found - 1;
        }
        previousText = text;
        previousIsText = isText;
        if (group == next)
            groupKeys.push_back(keyOf ? keyOf(value) : value);
        groupOf[row] = group;
    }
    const auto groupLess = [&](int left, int right) {
        return ListSortKey::lessThan(groupKeys[std::size_t(left)], groupKeys[std::size_t(right)]);
    };
    std::vector<int> groups(groupKeys.size());
    std::iota(groups.begin(), groups.end(), 0);
    std::sort(groups.begin(), groups.end(), groupLess);
    std::vector<int> rankOf(groups.size());
    int rank = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i > 0 && groupLess(groups[i - 1], groups[i]))
            ++rank;
        rankOf[std::size_t(groups[i])] = rank;
    }
    std::vector<int> ranks(values.size());
    for (std::size_t row = 0; row < values.size(); ++row)
        ranks[row] = rankOf[std::size_t(groupOf[row])];
    return ranks;
}

} // namespace pelmora::widgets
