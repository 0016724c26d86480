#pragma once

#include "db/Database.h"

#include <QString>
#include <memory>
#include <vector>

namespace pelmora::bench {

// A generated laboratory that the benchmarks run on, with its open connection.
struct BenchEngine {
    QString name; // "SQLite", "PostgreSQL"
    std::unique_ptr<db::Database> db;
};

// One generated laboratory on every engine given.
struct BenchLaboratory {
    int years = 0; // years of work; 0 for the few days generated here
    std::vector<BenchEngine> engines;

    // "2y", or "days" for the few days generated here.
    QString size() const;
};

// The laboratories that the benchmarks run on. The first is named by PELMORA_BENCH_SQLITE (a file
// path or sqlite: URL) and PELMORA_BENCH_PG (a postgresql:// URL), of PELMORA_BENCH_YEARS years;
// without either, a small laboratory is generated into a temporary SQLite file. A second, larger
// one follows when PELMORA_BENCH_GROWN_SQLITE or PELMORA_BENCH_GROWN_PG names it, of
// PELMORA_BENCH_GROWN_YEARS years: the monitoring list is measured on both to show how it grows.
// The benchmarks may change every database given (scripts/bench.sh hands them working copies).
std::vector<BenchLaboratory>& benchLaboratories();

// The first laboratory's engines.
std::vector<BenchEngine>& benchEngines();

} // namespace pelmora::bench
