#pragma once

#include "BenchEngines.h"

namespace pelmora::bench {

// Each registers its benchmarks, named "<key> <operation>/<engine>", and its floor next to it.
void registerJobBenchmarks(BenchEngine& engine);
void registerListBenchmarks(BenchEngine& engine);
// Named "<key> <size> <operation>/<engine>" ("P3 2y page/SQLite"); the search covers the last
// yearsSearched years of work (the whole window for 0).
void registerMonitoringBenchmarks(const BenchLaboratory& laboratory, BenchEngine& engine, int yearsSearched);
void registerMrlBenchmarks(BenchEngine& engine);
void registerChangeRequestBenchmarks(BenchEngine& engine);
void registerReportBenchmarks();

} // namespace pelmora::bench
