#pragma once

#include "BenchEngines.h"

namespace pelmora::bench {

// Each registers its benchmarks, named "<key> <operation>/<engine>", and its floor next to it.
void registerJobBenchmarks(BenchEngine& engine);
void registerListBenchmarks(BenchEngine& engine);
void registerTaskListBenchmarks(BenchEngine& engine);
void registerExpiredListBenchmarks(BenchEngine& engine);
// On every laboratory, named "<key> <size> <operation>/<engine>" ("P3 2y page/SQLite").
void registerMonitoringBenchmarks(std::vector<BenchLaboratory>& laboratories);
void registerMrlBenchmarks(BenchEngine& engine);
void registerChangeRequestBenchmarks(BenchEngine& engine);
void registerScreenListBenchmarks(BenchEngine& engine);
void registerCertificateBatchBenchmarks(BenchEngine& engine);
void registerReportBenchmarks();
// "R1 month report/<engine>" and "R2 whole report/<engine>": the summary of analysis items of a
// month and of the whole laboratory to PDF, with the counters pages_per_second and peak_mb;
// "R3 first page/<engine>": the whole laboratory's summary until its first page is shown.
void registerLongReportBenchmarks(BenchEngine& engine);
// "W<n> writers/<engine>" for 1, 8, 16 and 32 clients saving jobs at once, each a pelmora-bench
// process started with kManyWritersClient, with the counters saves_per_second, slowest_ms and
// failures.
void registerManyWritersBenchmarks(BenchEngine& engine);

// The argument that makes pelmora-bench one client of the many-writers benchmark (followed by a
// settings file naming the database and the number of jobs to save), and that client's main.
inline constexpr char kManyWritersClient[] = "--many-writers-client";
int runManyWritersClient(int argc, char** argv);

} // namespace pelmora::bench
