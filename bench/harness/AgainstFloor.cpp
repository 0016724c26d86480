/*
 * Queues every benchmark once per turn under an unchanged name; registration order gives the
 * alternation, and nothing runs yet.
 */
#include "AgainstFloor.h"

namespace pelmora::bench {

void registerInTurns(const std::vector<NamedBenchmark>& benchmarks, int turns, double warmUpSeconds)
{
    for (int turn = 0; turn < turns; ++turn) {
        for (const auto& [name, body] : benchmarks) {
            // Captures the body by copy, because it runs after the caller's list is gone.
            benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) { body(state); })
                ->Unit(benchmark::kMillisecond)
                ->MinWarmUpTime(warmUpSeconds)
                ->UseRealTime();
        }
    }
}

void registerAgainstFloor(const std::string& engine, const std::string& operation, BenchmarkBody measured,
                          const std::string& floor, BenchmarkBody floorBody, double warmUpSeconds)
{
    // Five turns of two make ten registrations: "C1 fill/SQLite", "C1 floor/SQLite", then again.
    registerInTurns({{operation + "/" + engine, std::move(measured)}, {floor + "/" + engine, std::move(floorBody)}}, 5,
                    warmUpSeconds);
}

} // namespace pelmora::bench
