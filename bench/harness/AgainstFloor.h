#pragma once

#include <benchmark/benchmark.h>
#include <functional>
#include <string>

namespace pelmora::bench {

using BenchmarkBody = std::function<void(benchmark::State&)>;

// Registers an operation ("T1 page/SQLite") and its floor ("T1 floor/SQLite") to be measured in
// turns, five times each, every turn after a warm-up of its own. A change in the machine's load
// while they run (another process, files dropped from the page cache) then falls on both alike,
// where a block of one followed by a block of the other would put it on one side only. The table
// of ratios takes each side's median.
void registerAgainstFloor(const std::string& engine, const std::string& operation, BenchmarkBody measured,
                          const std::string& floor, BenchmarkBody floorBody, double warmUpSeconds = 0.2);

} // namespace pelmora::bench
