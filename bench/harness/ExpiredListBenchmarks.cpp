// E1: the expired-sample list as the tab reads it, samples whose last print lies 40 days back (the
// tab's default) over the whole laboratory:
//   page   the first screen in the list's own order vs the same samples' keys (job, sample ID and
//          last print) by one bare statement over the prints and the samples' lines;
//   count  the number of samples vs a bare count of the same keys;
//   sort   a header click on the first chemist (a value read from the samples' lines, the costliest
//          order): the first page in that order, against a time of its own.

#include "AgainstFloor.h"
#include "Benchmarks.h"
#include "ReadRows.h"

#include "db/Query.h"
#include "information/ExpiredSamples.h"

#include <benchmark/benchmark.h>

namespace pelmora::bench {

namespace {

using information::ExpiredSampleSearch;

constexpr qint64 kDays = 40;

// The due samples' keys: printed, last print old enough, none of their lines expired or cancelled.
const QString kPrintedSamples = QStringLiteral(
    "SELECT pc.sample_regis_id, pc.sample_no, max(pc.print_date) AS last_print FROM sample_print_cer pc"
    " WHERE pc.sample_no <> ''"
    " AND EXISTS (SELECT 1 FROM sample_regis_group sg WHERE sg.sample_regis_id = pc.sample_regis_id AND sg.sample_no = pc.sample_no)"
    " AND NOT EXISTS (SELECT 1 FROM sample_regis_group sg WHERE sg.sample_regis_id = pc.sample_regis_id"
    " AND sg.sample_no = pc.sample_no AND coalesce(sg.sample_status, '') IN ('E', 'C', 'CA'))"
    " GROUP BY pc.sample_regis_id, pc.sample_no HAVING max(pc.print_date) <= :latest");

void bare(benchmark::State& state, BenchEngine& engine, const QString& sql)
{
    db::Query query(*engine.db, sql);
    query.bind(QStringLiteral(":latest"), engine.db->serverNow().addDays(-kDays));
    for (auto _ : state) {
        query.exec();
        benchmark::DoNotOptimize(readAll(query));
    }
}

} // namespace

void registerExpiredListBenchmarks(BenchEngine& engine)
{
    const std::string name = engine.name.toStdString();
    BenchEngine* e = &engine;
    registerAgainstFloor(
        name, "E1 page",
        [e](benchmark::State& s) {
            ExpiredSampleSearch search(*e->db, {kDays, {}, {}});
            for (auto _ : s) {
                db::ListPage page = search.page({.sortField = {}, .descending = false});
                benchmark::DoNotOptimize(readAll(*page.rows));
            }
        },
        "E1 floor",
        [e](benchmark::State& s) {
            bare(s, *e,
                 kPrintedSamples + QStringLiteral(" ORDER BY last_print, pc.sample_regis_id, pc.sample_no LIMIT ")
                     + QString::number(ExpiredSampleSearch::kRowsPerPage));
        });
    benchmark::RegisterBenchmark(("E1s sort/" + name).c_str(),
                                 [e](benchmark::State& s) {
                                     ExpiredSampleSearch search(*e->db, {kDays, {}, {}});
                                     for (auto _ : s) {
                                         db::ListPage page = search.page(
                                             {.sortField = QStringLiteral("lst_chemist"), .descending = true});
                                         benchmark::DoNotOptimize(readAll(*page.rows));
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(0.2)
        ->Repetitions(3)
        ->UseRealTime();
    registerAgainstFloor(
        name, "E1c count",
        [e](benchmark::State& s) {
            ExpiredSampleSearch search(*e->db, {kDays, {}, {}});
            qint64 samples = 0;
            for (auto _ : s)
                samples = search.count();
            s.counters["samples"] = double(samples);
        },
        "E1c floor",
        [e](benchmark::State& s) {
            bare(s, *e, QStringLiteral("SELECT count(*) FROM (") + kPrintedSamples + QStringLiteral(") printed"));
        });
}

} // namespace pelmora::bench
