#pragma once

#include "db/Database.h"

#include <QString>
#include <memory>
#include <vector>

namespace pelmora::bench {

// A generated laboratory that the benchmarks run on, with its open connection.
struct BenchEngine {
    QString name;                          // "SQLite", "PostgreSQL"
    std::unique_ptr<db::Database> db;
};

// The databases named by PELMORA_BENCH_SQLITE (a file path or sqlite: URL) and PELMORA_BENCH_PG
// (a postgresql:// URL), each holding a generated laboratory that the benchmarks may change
// (scripts/bench.sh hands them working copies). Without either, a small laboratory is generated
// into a temporary SQLite file.
std::vector<BenchEngine>& benchEngines();

} // namespace pelmora::bench
