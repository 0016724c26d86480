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

} // namespace pelmora::widgets
