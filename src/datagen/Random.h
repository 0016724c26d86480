#pragma once

#include <QList>
#include <cstdint>

namespace pelmora::datagen {

// The generator's own source of chance: SplitMix64 with its own mappings to ranges, so that one
// seed gives the same numbers with every compiler and standard library (the distributions of
// <random> differ between implementations). Integer arithmetic only.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number from low to high, both included.
    int between(int low, int high)
    {
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<int>((static_cast<unsigned __int128>(next()) * span) >> 64);
    }

    // True in percent cases out of a hundred.
    bool percent(int percent) { return between(0, 99) < percent; }

    template <typename T>
    const T& pick(const QList<T>& values)
    {
        return values.at(between(0, int(values.size()) - 1));
    }

    // A decimal from low to high in steps of 1 / scale (scale a power of ten), as an exact quotient.
    double decimal(int low, int high, int scale) { return double(between(low * scale, high * scale)) / scale; }

    // An independent stream for one part of the laboratory, so that adding draws to one part does
    // not move the numbers of another.
    Random fork(std::uint64_t salt) { return Random(next() ^ (salt * 0xD1B54A32D192ED03ull)); }

private:
    std::uint64_t m_state;
};

} // namespace pelmora::datagen
