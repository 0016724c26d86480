// T1: the task list of a section manager, every analyst, status "Finished", over the whole
// laboratory (the largest list the window can show), read as the window reads it:
//   page   the first screen (sample IDs ascending, as the window opens) with the lines' ISO marks
//          vs the same rows read by one bare statement over the task view;
//   count  the number of lines vs a bare count over the task view;
//   sort   a header click (customer, descending): the first page in that order vs the bare
//          statement of the same rows.

#include "Benchmarks.h"

#include "db/Query.h"
#include "tasks/TaskQuery.h"
#include "workflow/IsoMarkTexts.h"

#include <QSqlRecord>
#include <benchmark/benchmark.h>

namespace pelmora::bench {

namespace {

using tasks::TaskFilter;
using tasks::TaskListPage;
using tasks::TaskQuery;

TaskFilter finished()
{
    TaskFilter filter;
    filter.statuses = {QStringLiteral("F")};
    return filter;
}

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

// A page as the list reads it: its rows, then the ISO marks of its lines.
void listPage(benchmark::State& state, BenchEngine& engine, TaskListPage request)
{
    const TaskQuery query(*engine.db, finished());
    for (auto _ : state) {
        db::Query rows = query.taskList(request);
        QList<qint64> itemLines, detailLines;
        while (rows.next())
            (rows.text("flag") == QLatin1String("g") ? itemLines : detailLines).append(rows.int64("item_id"));
        benchmark::DoNotOptimize(workflow::ReadIsoMarkTexts(*engine.db, workflow::IsoMarkOwner::GroupLine, itemLines));
        benchmark::DoNotOptimize(workflow::ReadIsoMarkTexts(*engine.db, workflow::IsoMarkOwner::DetailLine, detailLines));
    }
}

void bare(benchmark::State& state, BenchEngine& engine, const QString& sql)
{
    db::Query query(*engine.db, sql);
    for (auto _ : state) {
        query.exec();
        benchmark::DoNotOptimize(readAll(query));
    }
}

void count(benchmark::State& state, BenchEngine& engine)
{
    const TaskQuery query(*engine.db, finished());
    qint64 lines = 0;
    for (auto _ : state)
        lines = query.taskListCount();
    state.counters["lines"] = double(lines);
}

const QString kBareRows = QStringLiteral(
    "SELECT * FROM view_scheduled_report2 WHERE sample_no <> '' AND status = 'F' ORDER BY %1 LIMIT ")
    + QString::number(TaskListPage::kRows);

} // namespace

void registerTaskListBenchmarks(BenchEngine& engine)
{
    const std::string name = engine.name.toStdString();
    BenchEngine* e = &engine;
    const bool postgres = engine.db->dialect().isPostgres();
    const QString byCustomer = postgres ? QStringLiteral("customer DESC NULLS LAST, sample_no") : QStringLiteral("customer DESC, sample_no");
    const auto add = [&](const std::string& step, std::function<void(benchmark::State&)> run) {
        benchmark::RegisterBenchmark((step + "/" + name).c_str(), [run](benchmark::State& s) { run(s); })
            ->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2)->UseRealTime();
    };
    add("T1 page", [e](benchmark::State& s) { listPage(s, *e, {.sortField = QStringLiteral("sample_no")}); });
    add("T1 floor", [e](benchmark::State& s) { bare(s, *e, kBareRows.arg(QStringLiteral("sample_no"))); });
    add("T1c count", [e](benchmark::State& s) { count(s, *e); });
    add("T1c floor", [e](benchmark::State& s) {
        bare(s, *e, QStringLiteral("SELECT count(*) FROM view_scheduled_report2 WHERE sample_no <> '' AND status = 'F'"));
    });
    add("T1s sort", [e](benchmark::State& s) { listPage(s, *e, {.sortField = QStringLiteral("customer"), .descending = true}); });
    add("T1s floor", [e, byCustomer](benchmark::State& s) { bare(s, *e, kBareRows.arg(byCustomer)); });
}

} // namespace pelmora::bench
