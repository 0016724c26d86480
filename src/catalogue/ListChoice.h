#pragma once

#include <QString>
#include <optional>

namespace pelmora::catalogue {

// What a list box of the catalogue holds when SAVE reads it: the id of the entry it shows, or,
// when its text names no entry, that text. An empty text is no choice.
struct ListChoice {
    std::optional<qint64> id{};
    QString typed{}; // the text, when it names no entry

    bool isEmpty() const { return !id && typed.isEmpty(); }
    bool isUnmatched() const { return !id && !typed.isEmpty(); }
};

} // namespace pelmora::catalogue
