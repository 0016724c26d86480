// P4: 50,000 rows of job, sample and line columns filled into the shared query-fed list model
// behind its sort proxy, against iterating the same query forward-only and reading every column.

#include "Benchmarks.h"

#include "db/Query.h"
#include "widgets/ListViewSorter.h"
#include "widgets/QueryTableModel.h"

#include <QSqlRecord>
#include <QTreeView>
#include <benchmark/benchmark.h>

namespace pelmora::bench {

namespace {

constexpr int kRows = 50000;

const QString kListQuery = QStringLiteral(
    "SELECT g.id, sr.batch_no, sr.receive_date, sr.status AS job_status, g.sample_no, g.sample_status, i.code, i.name,"
    " g.status, g.result, g.unit, g.amount, g.result_date"
    " FROM sample_regis_group g"
    " JOIN sample_regis sr ON sr.id = g.sample_regis_id"
    " JOIN item_maintance i ON i.id = g.item_maintance_id"
    " ORDER BY g.id DESC LIMIT %1");

void fillList(benchmark::State& state, BenchEngine& engine)
{
    using widgets::ListSortType;
    widgets::ListViewSorter sorter;
    QTreeView view;
    widgets::QueryTableModel model({
        {.field = "batch_no", .header = "Batch No.", .width = 80},
        {.field = "receive_date", .header = "Receive Date", .width = 90, .sort = ListSortType::Date},
        {.field = "job_status", .header = "Job", .width = 40},
        {.field = "sample_no", .header = "Sample ID", .width = 80},
        {.field = "sample_status", .header = "Sample", .width = 40},
        {.field = "code", .header = "Code", .width = 80},
        {.field = "name", .header = "Analysis", .width = 200},
        {.field = "status", .header = "Status", .width = 40},
        {.field = "result", .header = "Result", .width = 80},
        {.field = "unit", .header = "Unit", .width = 60},
        {.field = "amount", .header = "Amount", .width = 70, .sort = ListSortType::Decimal},
        {.field = "result_date", .header = "Result Date", .width = 90, .sort = ListSortType::Date},
    });
    model.setIdField(QStringLiteral("id"));
    model.showIn(&view, sorter);
    db::Query query(*engine.db, kListQuery.arg(kRows));
    for (auto _ : state) {
        query.exec();
        model.refill(query);
    }
    state.counters["rows"] = model.totalRows();
}

void iterateList(benchmark::State& state, BenchEngine& engine)
{
    db::Query query(*engine.db, kListQuery.arg(kRows));
    for (auto _ : state) {
        query.exec();
        const int columns = query.raw().record().count();
        qint64 read = 0;
        while (query.next()) {
            for (int c = 0; c < columns; ++c)
                read += query.value(c).isValid() ? 1 : 0;
        }
        benchmark::DoNotOptimize(read);
    }
}

} // namespace

void registerListBenchmarks(BenchEngine& engine)
{
    const std::string name = engine.name.toStdString();
    BenchEngine* e = &engine;
    // Measured after a warm-up: a list is filled again on every search, into the memory of its
    // last fill.
    benchmark::RegisterBenchmark(("P4 list/" + name).c_str(), [e](benchmark::State& s) { fillList(s, *e); })
        ->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->UseRealTime();
    benchmark::RegisterBenchmark(("P4 floor/" + name).c_str(), [e](benchmark::State& s) { iterateList(s, *e); })
        ->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->UseRealTime();
}

} // namespace pelmora::bench
