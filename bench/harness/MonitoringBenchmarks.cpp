// P3: the monitoring list of the information window, "every sample, active only" received within
// the first laboratory's years (the whole window when it has none), on every laboratory given: the
// same search on a laboratory of twice the years shows how the list grows with the database. Each
// step is measured next to its bare floor on the same view and the same selection (the receive
// range, active lines only):
//   page   the first screen (first page, newest received first) vs the view's rows of the newest
//          jobs read forward-only;
//   count  the count of samples vs a bare count of the selected view rows' (job, sample ID) pairs;
//   sort   a header click (reported date, first page read through the index of the print dates)
//          vs the view's rows ordered by that column, one page long.
// "selective" (one customer, batch number and sample ID, receive range open) has no floor: its time
// is the figure. Names carry the laboratory's size: "P3 2y page/SQLite". Each is measured after a
// warm-up, as on a server that has been running: a laboratory's first read after its copy is a
// read of the disk.

#include "AgainstFloor.h"
#include "Benchmarks.h"
#include "ReadRows.h"

#include "db/Query.h"
#include "information/MonitoringCriteria.h"
#include "information/MonitoringSearch.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace pelmora::bench {

namespace {

using information::MonitoringSearch;

// The first receive day of the search: the newest job's day less the years searched.
std::optional<QDate> firstDaySearched(db::Database& db, int years)
{
    if (years <= 0)
        return std::nullopt;
    db::Query newest(db, QStringLiteral("SELECT max(receive_date) FROM sample_regis"));
    const QDate last = db::Query::toDate(newest.exec().scalar().value_or(QVariant()));
    return last.isValid() ? std::optional(last.addYears(-years).addDays(1)) : std::nullopt;
}

struct Search {
    BenchEngine* engine;
    std::optional<QDate> from;

    reporting::Condition selection() const
    {
        information::MonitoringCriteria criteria;
        criteria.received.from = from;
        return information::BuildMonitoringCriteria(*engine->db, criteria).selection;
    }
};

// A floor's statement over the view's rows that the search selects (%1 is where the selection goes).
void bareRows(benchmark::State& state, const Search& search, const QString& sql)
{
    const reporting::BoundSql where = search.selection().toSql(information::MonitoringFields(*search.engine->db));
    db::Query query(*search.engine->db, sql.arg(where.sql));
    for (const auto& [name, value] : where.values)
        query.bind(name, value);
    for (auto _ : state) {
        query.exec();
        benchmark::DoNotOptimize(readAll(query));
    }
}

void firstPage(benchmark::State& state, const Search& searched)
{
    const reporting::Condition selection = searched.selection();
    qint64 rows = 0;
    for (auto _ : state) {
        MonitoringSearch search(*searched.engine->db, selection);
        db::ListPage page = search.page({});
        rows = 0;
        while (page.rows->next())
            ++rows;
    }
    state.counters["rows"] = double(rows);
}

void count(benchmark::State& state, const Search& searched)
{
    MonitoringSearch search(*searched.engine->db, searched.selection());
    qint64 samples = 0;
    for (auto _ : state)
        samples = search.count();
    state.counters["samples"] = double(samples);
}

void sortByReportDate(benchmark::State& state, const Search& searched)
{
    MonitoringSearch search(*searched.engine->db, searched.selection());
    const db::PageRequest request{.sortField = QStringLiteral("report_date")};
    for (auto _ : state) {
        db::ListPage page = search.page(request);
        benchmark::DoNotOptimize(readAll(*page.rows));
    }
}

void selective(benchmark::State& state, BenchEngine& engine)
{
    information::MonitoringCriteria criteria;
    {
        db::Query newest(
            *engine.db,
            QStringLiteral("SELECT m.batch_no, m.sample_no, m.customer_id, m.customer FROM view_sample_monitoring m"
                           " WHERE m.sample_no <> '' AND m.customer_id IS NOT NULL"
                           " ORDER BY m.receive_date_order DESC, m.id DESC LIMIT 1"));
        newest.exec();
        if (!newest.next()) {
            state.SkipWithError("no numbered sample of a customer in the window");
            return;
        }
        criteria.batchNo = newest.text(0);
        criteria.sampleNo = newest.text(1);
        criteria.customerId = newest.int64(2);
        criteria.customerText = newest.text(3);
    }
    const reporting::Condition selection = information::BuildMonitoringCriteria(*engine.db, criteria).selection;
    for (auto _ : state) {
        MonitoringSearch search(*engine.db, selection);
        db::ListPage page = search.page({});
        benchmark::DoNotOptimize(readAll(*page.rows));
    }
}

const QString kNewestJobsRows =
    QStringLiteral(
        "SELECT m.* FROM (SELECT sr.id FROM sample_regis sr ORDER BY sr.receive_date DESC, sr.id DESC LIMIT ")
    + QString::number(MonitoringSearch::kJobsPerPage)
    + QStringLiteral(") newest JOIN view_sample_monitoring m ON m.id = newest.id WHERE (%1)");
const QString kCountSamples = QStringLiteral(
    "SELECT count(*) FROM (SELECT m.id, m.sample_no FROM view_sample_monitoring m WHERE (%1) GROUP BY m.id, m.sample_no) samples");
const QString kRowsByReportDate =
    QStringLiteral("SELECT m.* FROM view_sample_monitoring m WHERE (%1) ORDER BY m.report_date DESC LIMIT ")
    + QString::number(MonitoringSearch::kRowsPerPage);

} // namespace

void registerMonitoringBenchmarks(std::vector<BenchLaboratory>& laboratories)
{
    // The search covers the first laboratory's years on every laboratory.
    const int yearsSearched = laboratories.front().years;
    struct Measured {
        std::string size;
        std::string engine;
        Search search;
    };
    std::vector<Measured> measured;
    for (BenchLaboratory& laboratory : laboratories) {
        for (BenchEngine& engine : laboratory.engines)
            measured.push_back({laboratory.size().toStdString(), engine.name.toStdString(),
                                Search{&engine, firstDaySearched(*engine.db, yearsSearched)}});
    }
    // An engine's laboratories run one after the other, so that the runs that the growth compares
    // are next to each other in every turn.
    std::stable_sort(measured.begin(), measured.end(),
                     [](const Measured& a, const Measured& b) { return a.engine < b.engine; });
    using Run = void (*)(benchmark::State&, const Search&);
    const std::pair<std::string, Run> steps[] = {
        {"P3 page", [](benchmark::State& s, const Search& search) { firstPage(s, search); }},
        {"P3 floor", [](benchmark::State& s, const Search& search) { bareRows(s, search, kNewestJobsRows); }},
        {"P3c count", [](benchmark::State& s, const Search& search) { count(s, search); }},
        {"P3c floor", [](benchmark::State& s, const Search& search) { bareRows(s, search, kCountSamples); }},
        {"P3s sort", [](benchmark::State& s, const Search& search) { sortByReportDate(s, search); }},
        {"P3s floor", [](benchmark::State& s, const Search& search) { bareRows(s, search, kRowsByReportDate); }},
        {"P3 selective", [](benchmark::State& s, const Search& search) { selective(s, *search.engine); }},
    };
    // Each step runs on every laboratory in turns, so that the sizes and a step and its floor compare
    // under the same load of the machine: the quick ones take nine turns, the count and the sort five.
    for (const auto& [step, run] : steps) {
        const std::string key = step.substr(0, step.find(' '));
        const std::string operation = step.substr(step.find(' ') + 1);
        std::vector<NamedBenchmark> onEveryLaboratory;
        for (const Measured& m : measured)
            onEveryLaboratory.emplace_back(key + " " + m.size + " " + operation + "/" + m.engine,
                                           [run, search = m.search](benchmark::State& s) { run(s, search); });
        registerInTurns(onEveryLaboratory, key == "P3" ? 9 : 5, 0.5);
    }
}

} // namespace pelmora::bench
