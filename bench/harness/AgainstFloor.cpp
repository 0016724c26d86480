#include "AgainstFloor.h"

namespace pelmora::bench {

namespace {

constexpr int kTurns = 5;

} // namespace

void registerAgainstFloor(const std::string& engine, const std::string& operation, BenchmarkBody measured,
                          const std::string& floor, BenchmarkBody floorBody, double warmUpSeconds)
{
    for (int turn = 0; turn < kTurns; ++turn) {
        for (const auto& [name, body] : {std::pair{operation, measured}, std::pair{floor, floorBody}}) {
            benchmark::RegisterBenchmark((name + "/" + engine).c_str(), [body](benchmark::State& state) { body(state); })
                ->Unit(benchmark::kMillisecond)
                ->MinWarmUpTime(warmUpSeconds)
                ->UseRealTime();
        }
    }
}

} // namespace pelmora::bench
