// P4: 50,000 rows of job, sample and line columns filled into the shared query-fed list model
// behind its sort proxy, against iterating the same query forward-only and reading every column.

#include "AgainstFloor.h"
#include "Benchmarks.h"

#include "db/Query.h"
#include "widgets/ListViewSorter.h"
#include "widgets/QueryTableModel.h"

#include <QSqlRecord>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <memory>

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

// A list as a window keeps it: one model behind its sort proxy, filled again on every search.
struct ShownList {
    widgets::ListViewSorter sorter;
    QTreeView view;
    widgets::QueryTableModel model{{
        {.field = "batch_no", .header = "Batch No.", .width = 80},
        {.field = "receive_date", .header = "Receive Date", .width = 90, .sort = widgets::ListSortType::Date},
        {.field = "job_status", .header = "Job", .width = 40},
        {.field = "sample_no", .header = "Sample ID", .width = 80},
        {.field = "sample_status", .header = "Sample", .width = 40},
        {.field = "code", .header = "Code", .width = 80},
        {.field = "name", .header = "Analysis", .width = 200},
        {.field = "status", .header = "Status", .width = 40},
        {.field = "result", .header = "Result", .width = 80},
        {.field = "unit", .header = "Unit", .width = 60},
        {.field = "amount", .header = "Amount", .width = 70, .sort = widgets::ListSortType::Decimal},
        {.field = "result_date", .header = "Result Date", .width = 90, .sort = widgets::ListSortType::Date},
    }};

    ShownList()
    {
        model.setIdField(QStringLiteral("id"));
        model.showIn(&view, sorter);
    }
};

void fillList(benchmark::State& state, BenchEngine& engine, ShownList& list)
{
    db::Query query(*engine.db, kListQuery.arg(kRows));
    for (auto _ : state) {
        query.exec();
        list.model.refill(query);
    }
    state.counters["rows"] = list.model.totalRows();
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
    // Every turn fills the one list that all turns share, after a warm-up of its own: a list is
    // filled again on every search, into the memory of its last fills.
    auto list = std::make_shared<std::unique_ptr<ShownList>>();
    registerAgainstFloor(
        name, "P4 list",
        [e, list](benchmark::State& s) {
            if (!*list)
                *list = std::make_unique<ShownList>();
            fillList(s, *e, **list);
        },
        "P4 floor", [e](benchmark::State& s) { iterateList(s, *e); }, 1.5);
}

} // namespace pelmora::bench
