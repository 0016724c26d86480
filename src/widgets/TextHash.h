#pragma once

#include <QStringView>
#include <algorithm>
#include <cstring>

namespace pelmora::widgets {

// A hash of a text's characters taken eight bytes at a time, for the tables of a whole list's
// texts that a fill or a sort builds while the user waits (a few hundred thousand texts): the
// general string hash takes several times as long.
inline size_t textHash(QStringView text, size_t seed = 0)
{
    constexpr quint64 kMultiplier = 0x9E3779B97F4A7C15ull;
    const auto* bytes = reinterpret_cast<const uchar*>(text.data());
    std::size_t left = std::size_t(text.size()) * sizeof(QChar);
    quint64 hash = quint64(seed) ^ (quint64(left) * kMultiplier);
    while (left > 0) {
        const std::size_t taken = std::min<std::size_t>(left, sizeof(quint64));
        quint64 word = 0;
        std::memcpy(&word, bytes, taken);
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 32;
        bytes += taken;
        left -= taken;
    }
    return size_t(hash);
}

// Whether two texts are equal, read eight bytes at a time in place: a fill compares most of its
// cells with a text met before (the row above, one of the column's texts), and the texts of a list
// are short. Copies of one text (the cells of a list that keeps each value once) are equal without
// reading their characters.
inline bool sameText(QStringView left, QStringView right)
{
    if (left.size() != right.size())
        return false;
    if (left.data() == right.data())
        return true;
    const auto* leftBytes = reinterpret_cast<const uchar*>(left.data());
    const auto* rightBytes = reinterpret_cast<const uchar*>(right.data());
    qsizetype at = 0;
    for (const qsizetype words = left.size() / 4 * 4; at < words; at += 4) {
        quint64 leftWord = 0;
        quint64 rightWord = 0;
        std::memcpy(&leftWord, leftBytes + at * qsizetype(sizeof(QChar)), sizeof leftWord);
        std::memcpy(&rightWord, rightBytes + at * qsizetype(sizeof(QChar)), sizeof rightWord);
        if (leftWord != rightWord)
            return false;
    }
    for (; at < left.size(); ++at) {
        if (left[at] != right[at])
            return false;
    }
    return true;
}

// A text as a key of a hash table, read in place: the text must outlive the table.
struct TextKey {
    QStringView text;
    friend bool operator==(TextKey left, TextKey right) { return sameText(left.text, right.text); }
    friend size_t qHash(TextKey key, size_t seed) { return textHash(key.text, seed); }
};

} // namespace pelmora::widgets
