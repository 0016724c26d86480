// The change-request approval screens, each next to its bare floor:
//   C3 waiting the waiting result and method requests of the generated laboratory (a few hundred)
//              filled into the lists of the result screen and of the lab manager's method screen vs
//              reading the same requests with their lines and jobs from the tables forward-only;
//   C1 fill    the waiting result requests (at least 20,000, the generated ones copied until there
//              are) filled into the screen's list model behind its sort proxy vs reading the same
//              rows from the tables forward-only;
//   C2 decide  approving 500 waiting result requests, one decision each, vs two bare prepared
//              updates per request (the request, then its line), one transaction each.
// Every decision takes requests that are still waiting, so each iteration decides fresh ones.

#include "AgainstFloor.h"
#include "Benchmarks.h"
#include "ReadRows.h"

#include "changes/RequestDecisions.h"
#include "changes/RequestLists.h"
#include "changes/ui/RequestColumns.h"
#include "changes/ui/RequestListModel.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "widgets/ListViewSorter.h"

#include <QTreeView>
#include <benchmark/benchmark.h>
#include <memory>
#include <set>

namespace pelmora::bench {

namespace {

constexpr int kWaitingRequests = 20000;
constexpr int kDecisions = 500;
constexpr int kDecisionRuns = 3;

constexpr common::Role kDecider = common::Role::AssistantGeneralManager;

qint64 waitingRequests(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT count(*) FROM t_rull WHERE new_status = 'WA'"));
    return q.exec().scalar().value_or(0).toLongLong();
}

// Copies the generated result requests, waiting, until enough of them wait for a decision: those
// the list shows and those every decision run takes.
void fillRequests(BenchEngine& engine)
{
    static std::set<BenchEngine*> filled;
    if (!filled.insert(&engine).second)
        return;
    db::Database& db = *engine.db;
    const QString columns = QStringLiteral(
        "item_id, test_item_id, order_no, new_result, new_unit, new_lod, new_loq, new_commence_date, old_result, old_unit,"
        " old_lod, old_loq, old_commence_date, remark_staff, old_status, %1, agm_approved_by, agm_approved_date, remark_agm,"
        " system_staff, system_date, update_staff, update_date, item_kind");
    const qint64 wanted = kWaitingRequests + 2 * kDecisions * (kDecisionRuns + 1);
    while (waitingRequests(db) < wanted) {
        db::Transaction transaction(db);
        db::execute(db, QStringLiteral("INSERT INTO t_rull (") + columns.arg(QStringLiteral("new_status"))
                            + QStringLiteral(") SELECT ") + columns.arg(QStringLiteral("'WA'"))
                            + QStringLiteral(" FROM t_rull WHERE item_kind IS NOT NULL"));
        transaction.commit();
    }
}

qint64 decider(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT id FROM staff ORDER BY id LIMIT 1"));
    return q.exec().scalar().value_or(0).toLongLong();
}

void fillList(benchmark::State& state, BenchEngine& engine)
{
    fillRequests(engine);
    widgets::ListViewSorter sorter;
    QTreeView view;
    changes::ui::RequestListModel model(changes::ui::ResultRequestColumns(changes::DecisionTab::Waiting),
                                        {.overdueThrough = 23,
                                         .statusColumn = changes::ui::kResultNewStatusColumn,
                                         .statusField = QStringLiteral("new_status")});
    model.showIn(&view, sorter);
    const changes::RequestLists lists(*engine.db);
    for (auto _ : state) {
        db::Query rows = lists.resultRequests(changes::RequestSearch{}, changes::DecisionTab::Waiting);
        model.refill(rows);
    }
    state.counters["rows"] = model.totalRows();
}

// Reads every column of the requests in the states given, with their lines and jobs, straight from
// the tables; %1 is the request table, %2 the condition on its rows r.
QString bareRequests(const QString& table, const QString& condition)
{
    return QStringLiteral(
               "SELECT r.*, g.*, sr.* FROM %1 r JOIN sample_regis_group g ON g.id = r.item_id JOIN sample_regis sr ON sr.id = g.sample_regis_id"
               " WHERE r.item_kind = 'g' AND %2 AND g.sample_no <> '' AND sr.regis_flag = 'L'"
               " UNION ALL"
               " SELECT r.*, g.*, sr.* FROM %1 r JOIN sample_regis_detail d ON d.id = r.item_id"
               " JOIN sample_regis_group g ON g.id = d.sample_regis_group_id JOIN sample_regis sr ON sr.id = g.sample_regis_id"
               " WHERE r.item_kind = 'd' AND %2 AND g.sample_no <> '' AND sr.regis_flag = 'L'")
        .arg(table, condition);
}

void readAllRepeatedly(benchmark::State& state, const QList<db::Query*>& queries)
{
    for (auto _ : state) {
        qint64 read = 0;
        for (db::Query* query : queries) {
            query->exec();
            read += readAll(*query);
        }
        benchmark::DoNotOptimize(read);
    }
}

void readList(benchmark::State& state, BenchEngine& engine)
{
    fillRequests(engine);
    db::Query query(*engine.db, bareRequests(QStringLiteral("t_rull"), QStringLiteral("r.new_status = 'WA'")));
    readAllRepeatedly(state, {&query});
}

changes::ui::RequestListModel* methodWaitingList()
{
    const QString statusField =
        changes::ui::MethodStatusField(changes::MethodStage::LabManager, changes::DecisionTab::Waiting, false);
    return new changes::ui::RequestListModel(
        changes::ui::MethodRequestColumns(changes::MethodStage::LabManager, changes::DecisionTab::Waiting, false),
        {.overdueThrough = 23, .statusColumn = changes::ui::kRequestStatusColumn, .statusField = statusField});
}

// The result screen's and the lab manager's waiting lists, as they open and after every decision.
void fillWaiting(benchmark::State& state, BenchEngine& engine)
{
    widgets::ListViewSorter resultSorter;
    widgets::ListViewSorter methodSorter;
    QTreeView resultView;
    QTreeView methodView;
    changes::ui::RequestListModel results(changes::ui::ResultRequestColumns(changes::DecisionTab::Waiting),
                                          {.overdueThrough = 23,
                                           .statusColumn = changes::ui::kResultNewStatusColumn,
                                           .statusField = QStringLiteral("new_status")});
    std::unique_ptr<changes::ui::RequestListModel> methods(methodWaitingList());
    results.showIn(&resultView, resultSorter);
    methods->showIn(&methodView, methodSorter);
    const changes::RequestLists lists(*engine.db);
    for (auto _ : state) {
        db::Query resultRows = lists.resultRequests(changes::RequestSearch{}, changes::DecisionTab::Waiting);
        results.refill(resultRows);
        db::Query methodRows = lists.methodRequests(changes::RequestSearch{}, changes::MethodStage::LabManager,
                                                    changes::DecisionTab::Waiting);
        methods->refill(methodRows);
    }
    state.counters["rows"] = results.totalRows() + methods->totalRows();
}

void readWaiting(benchmark::State& state, BenchEngine& engine)
{
    db::Query results(*engine.db, bareRequests(QStringLiteral("t_rull"), QStringLiteral("r.new_status = 'WA'")));
    db::Query methods(*engine.db, bareRequests(QStringLiteral("t_method"),
                                               QStringLiteral("r.lm_status = 'WA' AND r.new_status IS NULL")));
    readAllRepeatedly(state, {&results, &methods});
}

struct WaitingRequest {
    qint64 id = 0;
    qint64 lineId = 0;
    bool detailLine = false;
    QVariant result;
};

// The oldest waiting requests, taken outside the timing.
QList<WaitingRequest> nextWaiting(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT id, item_id, item_kind, new_result FROM t_rull WHERE new_status = 'WA'"
                                   " ORDER BY id LIMIT %1")
                        .arg(kDecisions));
    q.exec();
    QList<WaitingRequest> found;
    while (q.next())
        found.append({q.int64(0), q.int64(1), q.text(2) == QLatin1String("d"), q.value(3)});
    return found;
}

void decide(benchmark::State& state, BenchEngine& engine)
{
    fillRequests(engine);
    changes::ResultRequestDecisions decisions(*engine.db);
    const qint64 staff = decider(*engine.db);
    int decided = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QList<WaitingRequest> requests = nextWaiting(*engine.db);
        state.ResumeTiming();
        decided = 0;
        for (const WaitingRequest& request : requests)
            decided += decisions.approve(request.id, QStringLiteral("WA"), kDecider, staff)
                               == changes::DecisionOutcome::Decided
                           ? 1
                           : 0;
    }
    state.counters["decided"] = decided;
}

void updateBare(benchmark::State& state, BenchEngine& engine)
{
    fillRequests(engine);
    db::Database& db = *engine.db;
    const qint64 staff = decider(db);
    for (auto _ : state) {
        state.PauseTiming();
        const QList<WaitingRequest> requests = nextWaiting(db);
        state.ResumeTiming();
        db::Query request(
            db, QStringLiteral("UPDATE t_rull SET new_status = 'A', agm_approved_by = :staff, agm_approved_date = :now"
                               " WHERE id = :id AND new_status = 'WA'"));
        db::Query group(db,
                        QStringLiteral("UPDATE sample_regis_group SET result = :result, status = 'A' WHERE id = :id"));
        db::Query detail(
            db, QStringLiteral("UPDATE sample_regis_detail SET result = :result, status = 'A' WHERE id = :id"));
        for (const WaitingRequest& waiting : requests) {
            db::Transaction transaction(db);
            request.bind(QStringLiteral(":staff"), staff)
                .bind(QStringLiteral(":now"), QDateTime::currentDateTime())
                .bind(QStringLiteral(":id"), waiting.id)
                .exec();
            (waiting.detailLine ? detail : group)
                .bind(QStringLiteral(":result"), waiting.result)
                .bind(QStringLiteral(":id"), waiting.lineId)
                .exec();
            transaction.commit();
        }
    }
}

} // namespace

void registerChangeRequestBenchmarks(BenchEngine& engine)
{
    const std::string name = engine.name.toStdString();
    BenchEngine* e = &engine;
    const auto add = [&](const std::string& label, auto&& run) {
        return benchmark::RegisterBenchmark((label + "/" + name).c_str(), run)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    // Before C1, which adds waiting requests.
    registerAgainstFloor(
        name, "C3 waiting", [e](benchmark::State& s) { fillWaiting(s, *e); }, "C3 floor",
        [e](benchmark::State& s) { readWaiting(s, *e); });
    registerAgainstFloor(
        name, "C1 fill", [e](benchmark::State& s) { fillList(s, *e); }, "C1 floor",
        [e](benchmark::State& s) { readList(s, *e); });
    add("C2 decide", [e](benchmark::State& s) { decide(s, *e); })->Iterations(kDecisionRuns);
    add("C2 floor", [e](benchmark::State& s) { updateBare(s, *e); })->Iterations(kDecisionRuns);
}

} // namespace pelmora::bench
