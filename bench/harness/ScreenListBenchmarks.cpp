// Lists that a search can make as long as the laboratory's history, timed as a user meets them:
//   CW page    the change-request window's grid of approved and finished lines of every analyst
//              received since 01-01-2025, its first page filled into the grid model;
//   CW count   the number of those lines the window shows (at most the grid's cap);
//   CW sort    a sort of the grid (a double click), which first reads every page up to the cap;
//   RS page    the Replace tab's search without a criterion, its first page filled into its list;
//   RS sort    the same list sorted by the item name from the database (a header click).

#include "Benchmarks.h"

#include "changes/ChangeRequestLists.h"
#include "changes/ui/ChangeGridModel.h"
#include "sampledetail/ReplaceSearch.h"
#include "widgets/ListPager.h"
#include "widgets/QueryTableModel.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace pelmora::bench {

namespace {

changes::ChangeCriteria approvedSince2025()
{
    changes::ChangeCriteria criteria;
    criteria.receivedFrom = QDate(2025, 1, 1);
    return criteria;
}

// The grid's first page, read as the window reads it: its pager's first page of a new search.
void fillGrid(widgets::ListPager& pager, db::Database& db, const changes::ChangeCriteria& criteria)
{
    pager.search(std::make_shared<changes::ApprovedLineSearch>(db, criteria));
    pager.refresh();
}

void approvedPage(benchmark::State& state, BenchEngine& engine)
{
    changes::ui::ChangeGridModel grid;
    widgets::ListPager pager(grid, QStringLiteral("change-request lines"), QStringLiteral("bench"));
    for (auto _ : state)
        fillGrid(pager, *engine.db, approvedSince2025());
    state.counters["rows"] = grid.rowCount();
}

void approvedCount(benchmark::State& state, BenchEngine& engine)
{
    qint64 lines = 0;
    for (auto _ : state)
        lines = changes::ApprovedLineSearch(*engine.db, approvedSince2025()).count();
    state.counters["rows"] = double(lines);
}

void approvedSort(benchmark::State& state, BenchEngine& engine)
{
    changes::ui::ChangeGridModel grid;
    widgets::ListPager pager(grid, QStringLiteral("change-request lines"), QStringLiteral("bench"));
    for (auto _ : state) {
        state.PauseTiming();
        fillGrid(pager, *engine.db, approvedSince2025());
        state.ResumeTiming();
        grid.sortOn(changes::ui::ChangeGridModel::TestItem);
    }
    state.counters["rows"] = grid.rowCount();
}

void replacePage(benchmark::State& state, BenchEngine& engine, bool sorted)
{
    widgets::QueryTableModel model({{.field = QStringLiteral("batch_no"), .header = QStringLiteral("Batch No.")},
                                    {.field = QStringLiteral("item_name"), .header = QStringLiteral("Item Name")}});
    widgets::ListPager pager(model, QStringLiteral("replace"), QStringLiteral("bench"));
    for (auto _ : state) {
        pager.search(std::make_shared<sampledetail::ReplaceSearch>(*engine.db, sampledetail::ReplaceCriteria{}));
        model.sort(sorted ? 1 : -1, Qt::DescendingOrder);
    }
    state.counters["rows"] = model.totalRows();
}

} // namespace

void registerScreenListBenchmarks(BenchEngine& engine)
{
    const std::string name = engine.name.toStdString();
    BenchEngine* e = &engine;
    const auto add = [&](const std::string& label, auto&& run) {
        return benchmark::RegisterBenchmark((label + "/" + name).c_str(), run)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    add("CW page", [e](benchmark::State& s) { approvedPage(s, *e); });
    add("CW count", [e](benchmark::State& s) { approvedCount(s, *e); });
    add("CW sort", [e](benchmark::State& s) { approvedSort(s, *e); })->Iterations(3);
    add("RS page", [e](benchmark::State& s) { replacePage(s, *e, false); });
    add("RS sort", [e](benchmark::State& s) { replacePage(s, *e, true); })->Iterations(3);
}

} // namespace pelmora::bench
