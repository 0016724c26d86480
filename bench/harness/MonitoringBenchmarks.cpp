// P3: the monitoring list of the information window over the whole three-year window ("every
// sample, active only"), each step next to its bare floor on the same view:
//   page   the first screen (first page, newest received first) vs the view's rows of the newest
//          jobs read forward-only;
//   count  the count of samples vs a bare count of the view's (job, sample ID) pairs;
//   sort   a header click (reported date, first page sorted by the database) vs the view's rows
//          ordered by that column, one page long.
// "P3 selective" (one batch number and sample ID, receive range open) has no floor: its time is
// the figure.

#include "Benchmarks.h"

#include "db/Query.h"
#include "information/MonitoringCriteria.h"
#include "information/MonitoringSearch.h"

#include <QSqlRecord>
#include <benchmark/benchmark.h>

namespace pelmora::bench {

namespace {

using information::MonitoringSearch;

qint64 readAll(db::Query& query)
{
    const int columns = query.raw().record().count();
    qint64 read = 0;
    while (query.next()) {
        for (int c = 0; c < columns; ++c)
            read += query.value(c).isValid() ? 1 : 0;
    }
    return read;
}

reporting::Condition wholeWindow(db::Database& db)
{
    return information::BuildMonitoringCriteria(db, information::MonitoringCriteria{}).selection;
}

void bareRows(benchmark::State& state, db::Database& db, const QString& sql)
{
    db::Query query(db, sql);
    for (auto _ : state) {
        query.exec();
        benchmark::DoNotOptimize(readAll(query));
    }
}

void firstPage(benchmark::State& state, BenchEngine& engine)
{
    const reporting::Condition selection = wholeWindow(*engine.db);
    qint64 rows = 0;
    for (auto _ : state) {
        MonitoringSearch search(*engine.db, selection);
        information::MonitoringPage page = search.page({});
        rows = 0;
        while (page.rows.next())
            ++rows;
    }
    state.counters["rows"] = double(rows);
}

void count(benchmark::State& state, BenchEngine& engine)
{
    MonitoringSearch search(*engine.db, wholeWindow(*engine.db));
    qint64 samples = 0;
    for (auto _ : state)
        samples = search.count();
    state.counters["samples"] = double(samples);
}

void sortByReportDate(benchmark::State& state, BenchEngine& engine)
{
    MonitoringSearch search(*engine.db, wholeWindow(*engine.db));
    information::MonitoringPageRequest request;
    request.sortField = QStringLiteral("report_date");
    for (auto _ : state) {
        information::MonitoringPage page = search.page(request);
        benchmark::DoNotOptimize(readAll(page.rows));
    }
}

void selective(benchmark::State& state, BenchEngine& engine)
{
    information::MonitoringCriteria criteria;
    {
        db::Query newest(*engine.db, QStringLiteral("SELECT batch_no, sample_no FROM view_sample_monitoring"
                                                    " WHERE sample_no <> '' ORDER BY receive_date_order DESC, id DESC LIMIT 1"));
        newest.exec();
        if (!newest.next()) {
            state.SkipWithError("no numbered sample in the window");
            return;
        }
        criteria.batchNo = newest.text(0);
        criteria.sampleNo = newest.text(1);
    }
    const reporting::Condition selection = information::BuildMonitoringCriteria(*engine.db, criteria).selection;
    for (auto _ : state) {
        MonitoringSearch search(*engine.db, selection);
        information::MonitoringPage page = search.page({});
        benchmark::DoNotOptimize(readAll(page.rows));
    }
}

const QString kNewestJobsRows = QStringLiteral(
    "SELECT m.* FROM view_sample_monitoring m WHERE m.id IN"
    " (SELECT sr.id FROM sample_regis sr ORDER BY sr.receive_date DESC, sr.id DESC LIMIT %1)").arg(MonitoringSearch::kJobsPerPage);
const QString kCountSamples = QStringLiteral(
    "SELECT count(*) FROM (SELECT m.id, m.sample_no FROM view_sample_monitoring m GROUP BY m.id, m.sample_no) samples");
const QString kRowsByReportDate = QStringLiteral(
    "SELECT m.* FROM view_sample_monitoring m ORDER BY m.report_date DESC LIMIT %1").arg(MonitoringSearch::kRowsPerPage);

} // namespace

void registerMonitoringBenchmarks(BenchEngine& engine)
{
    const std::string name = engine.name.toStdString();
    BenchEngine* e = &engine;
    const auto add = [&](const std::string& label, auto&& run) {
        benchmark::RegisterBenchmark((label + "/" + name).c_str(), run)->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    add("P3 page", [e](benchmark::State& s) { firstPage(s, *e); });
    add("P3 floor", [e](benchmark::State& s) { bareRows(s, *e->db, kNewestJobsRows); });
    add("P3c count", [e](benchmark::State& s) { count(s, *e); });
    add("P3c floor", [e](benchmark::State& s) { bareRows(s, *e->db, kCountSamples); });
    add("P3s sort", [e](benchmark::State& s) { sortByReportDate(s, *e); });
    add("P3s floor", [e](benchmark::State& s) { bareRows(s, *e->db, kRowsByReportDate); });
    add("P3 selective", [e](benchmark::State& s) { selective(s, *e); });
}

} // namespace pelmora::bench
