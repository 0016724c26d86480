// T1: the task list of a section manager, every analyst, status "Finished", over the whole
// laboratory (the largest list the window can show), read as the window reads it:
//   page   the first screen (sample IDs ascending, as the window opens) with the lines' ISO marks
//          vs the keys of the same page by one bare statement over the line tables;
//   count  the number of lines vs a bare count over the line tables;
//   sort   a header click (customer, descending): the first page in that order vs the keys of the
//          same page over the line tables.
// T2: the multi-row task grid over the same search, its whole capped list vs the keys of the same
// rows over the line tables.

#include "AgainstFloor.h"
#include "Benchmarks.h"
#include "ReadRows.h"

#include "db/Query.h"
#include "tasks/TaskQuery.h"
#include "workflow/IsoMarkTexts.h"

#include <benchmark/benchmark.h>

namespace pelmora::bench {

namespace {

using tasks::TaskFilter;
using tasks::TaskQuery;

TaskFilter finished()
{
    TaskFilter filter;
    filter.statuses = {QStringLiteral("F")};
    return filter;
}

// A page as the list reads it: its rows, then the ISO marks of its lines.
void listPage(benchmark::State& state, BenchEngine& engine, const db::PageRequest& request)
{
    TaskQuery query(*engine.db, finished());
    for (auto _ : state) {
        db::Query rows = *query.page(request).rows;
        QList<qint64> itemLines, detailLines;
        while (rows.next())
            (rows.text("flag") == QLatin1String("g") ? itemLines : detailLines).append(rows.int64("item_id"));
        benchmark::DoNotOptimize(workflow::ReadIsoMarkTexts(*engine.db, workflow::IsoMarkOwner::GroupLine, itemLines));
        benchmark::DoNotOptimize(
            workflow::ReadIsoMarkTexts(*engine.db, workflow::IsoMarkOwner::DetailLine, detailLines));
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
    TaskQuery query(*engine.db, finished());
    qint64 lines = 0;
    for (auto _ : state)
        lines = query.count();
    state.counters["lines"] = double(lines);
}

// The finished lines of JBL jobs, item lines and detail lines, with the values that %1 names (g: the
// sample's line, sr: the job, cu: the customer) ordered by %2.
const QString kBareKeys = QStringLiteral(
    "SELECT 'g' AS flag, g.id AS item_id, %1 FROM sample_regis_group g JOIN sample_regis sr ON sr.id = g.sample_regis_id"
    " JOIN item_maintance i ON i.id = g.item_maintance_id LEFT JOIN customer cu ON cu.id = sr.customer_id"
    " WHERE g.sample_no <> '' AND g.status = 'F' AND sr.regis_flag = 'L'"
    " UNION ALL"
    " SELECT 'd', d.id, %1 FROM sample_regis_detail d JOIN sample_regis_group g ON g.id = d.sample_regis_group_id"
    " JOIN sample_regis sr ON sr.id = g.sample_regis_id JOIN item_maintance i ON i.id = d.item_maintance_id"
    " LEFT JOIN customer cu ON cu.id = sr.customer_id WHERE g.sample_no <> '' AND d.status = 'F' AND sr.regis_flag = 'L'"
    " ORDER BY %2 LIMIT %3");

QString bareKeys(const QString& values, const QString& order, int rows)
{
    return kBareKeys.arg(values, order).arg(rows);
}

void grid(benchmark::State& state, BenchEngine& engine)
{
    const TaskQuery query(*engine.db, finished());
    for (auto _ : state) {
        db::Query rows = query.taskGrid(false);
        benchmark::DoNotOptimize(readAll(rows));
    }
}

} // namespace

void registerTaskListBenchmarks(BenchEngine& engine)
{
    const std::string name = engine.name.toStdString();
    BenchEngine* e = &engine;
    const QString byCustomer = QStringLiteral("customer") + engine.db->dialect().directionEmptyLowest(true)
                               + QStringLiteral(", sample_no, flag, item_id");
    const QString bySample = bareKeys(QStringLiteral("g.sample_no AS sample_no"),
                                      QStringLiteral("sample_no, flag, item_id"), TaskQuery::kRowsPerPage);
    const QString byCustomerKeys =
        bareKeys(QStringLiteral("cu.name AS customer, g.sample_no AS sample_no"), byCustomer, TaskQuery::kRowsPerPage);
    const QString gridKeys =
        bareKeys(QStringLiteral("'JB' || sr.regis_flag || sr.batch_no AS batch_no, g.sample_no AS sample_no"),
                 QStringLiteral("batch_no DESC, sample_no DESC, flag, item_id"), tasks::kTaskGridLimit);
    const QString lineCount = QStringLiteral(
        "SELECT (SELECT count(*) FROM sample_regis_group g JOIN sample_regis sr ON sr.id = g.sample_regis_id"
        " JOIN item_maintance i ON i.id = g.item_maintance_id WHERE g.sample_no <> '' AND g.status = 'F' AND sr.regis_flag = 'L')"
        " + (SELECT count(*) FROM sample_regis_detail d JOIN sample_regis_group g ON g.id = d.sample_regis_group_id"
        " JOIN sample_regis sr ON sr.id = g.sample_regis_id JOIN item_maintance i ON i.id = d.item_maintance_id"
        " WHERE g.sample_no <> '' AND d.status = 'F' AND sr.regis_flag = 'L')");
    registerAgainstFloor(
        name, "T1 page",
        [e](benchmark::State& s) { listPage(s, *e, {.sortField = QStringLiteral("sample_no"), .descending = false}); },
        "T1 floor", [e, bySample](benchmark::State& s) { bare(s, *e, bySample); });
    registerAgainstFloor(
        name, "T1c count", [e](benchmark::State& s) { count(s, *e); }, "T1c floor",
        [e, lineCount](benchmark::State& s) { bare(s, *e, lineCount); });
    registerAgainstFloor(
        name, "T1s sort",
        [e](benchmark::State& s) { listPage(s, *e, {.sortField = QStringLiteral("customer"), .descending = true}); },
        "T1s floor", [e, byCustomerKeys](benchmark::State& s) { bare(s, *e, byCustomerKeys); });
    registerAgainstFloor(
        name, "T2 grid", [e](benchmark::State& s) { grid(s, *e); }, "T2 floor",
        [e, gridKeys](benchmark::State& s) { bare(s, *e, gridKeys); });
}

} // namespace pelmora::bench
