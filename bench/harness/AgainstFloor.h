#pragma once

#include <benchmark/benchmark.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pelmora::bench {

using BenchmarkBody = std::function<void(benchmark::State&)>;
using NamedBenchmark = std::pair<std::string, BenchmarkBody>;

// Registers benchmarks that are compared with one another to run in turns: the first, the second,
// ..., the first again, each turn after a warm-up of its own. A change in the machine's load while
// they run (another process, files dropped from the page cache) then falls on all of them alike,
// where a block of runs of one followed by a block of the next would put it on one side only. The
// tables compare them turn by turn.
void registerInTurns(const std::vector<NamedBenchmark>& benchmarks, int turns, double warmUpSeconds);

// An operation ("T1 page") and its floor ("T1 floor") on an engine, five turns each.
void registerAgainstFloor(const std::string& engine, const std::string& operation, BenchmarkBody measured,
                          const std::string& floor, BenchmarkBody floorBody, double warmUpSeconds = 0.2);

} // namespace pelmora::bench
