// Opening the sample detail window on a sample of 150 lines (120 item lines and three groups of
// ten), approved by three staff: header, printability, job-detail list and every label. Runs on
// SQLite in memory, or on PostgreSQL when PELMORA_BENCH_PG names a server
// (postgresql://user@host:port/name; the benchmark works in a schema of its own and drops it).

#include "common/AppState.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "fixture/BenchDatabase.h"
#include "fixture/RunBenchmarks.h"
#include "sampledetail/ui/RegisterWindows.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace pelmora;

namespace {

// The sample's order numbers come from these: 120 item lines take 1 to 120, and the 3 * 10 group
// details take 121 to 150.
constexpr int kItemLines = 120;
constexpr int kGroups = 3;
constexpr int kDetailsPerGroup = 10;
const QString kSampleNo = QStringLiteral("62-00150");

using bench::insert;

struct Fixture {
    bench::BenchDatabase database{QStringLiteral("bench_sample_detail")};
    // Filled by build(), which is why build() is not static. Members are initialised before the
    // constructor's body runs, so this zero cannot overwrite the id stored there.
    qint64 jobId = 0;

    Fixture() { build(database.db()); }

    void build(db::Database& db)
    {
        const QString now = db.dialect().nowExpression();
        db::Transaction tx(db);
        const qint64 method = insert(
            db,
            QStringLiteral(
                "INSERT INTO method (code, name, active) VALUES ('M', 'Multi-residue pesticides by LC-MS/MS', 'A')"));
        // The statement has no RETURNING clause; the id comes from what insert() returns. The four
        // ids are bound below as analyst and as the three approvers of each line.
        auto staff = [&](const char* code, const char* name) {
            return insert(db, QStringLiteral("INSERT INTO staff (code, name, active) VALUES (:c, :n, 'A')"),
                          {{":c", QString::fromLatin1(code)}, {":n", QString::fromLatin1(name)}});
        };
        const qint64 analyst = staff("AN", "ANALYST ONE");
        const qint64 tl = staff("TL", "Team Leader");
        const qint64 sm = staff("SM", "Section Manager");
        const qint64 lm = staff("LM", "Lab Manager");
        jobId = insert(
            db,
            QStringLiteral(
                "INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by,"
                " currency_id, flag_urgent, status, ma_sbs) VALUES (1, %1, 'L', '62/00150', %1, 1, 1, 'R', 'A', 'N/A')")
                .arg(now));
        const qint64 sampleType =
            db::Query(db, QStringLiteral("SELECT id FROM sample WHERE code = 'N/A'")).scalar()->toLongLong();
        // Creates a new catalogue item on each call and returns its id. Callers pass the running
        // order number, so the codes run from PES-0001 to PES-0150 without a repeat and no two
        // lines share an item.
        auto item = [&](int n) {
            return insert(
                db,
                QStringLiteral(
                    "INSERT INTO item_maintance (code, name, method_id, staff_id, item_type_id, active, item_visible,"
                    " system_staff, system_date) VALUES (:c, :n, :m, 1, 1, 'A', 'Y', 1, %1)")
                    .arg(now),
                {{":c", QStringLiteral("PES-%1").arg(n, 4, 10, QLatin1Char('0'))},
                 {":n", QStringLiteral("Pesticide residue %1").arg(n)},
                 {":m", method}});
        };
        // These nine columns and the nine values below pair up by position and go into both line
        // tables. A column added to one text needs its value at the same place in the other, and
        // must exist in both tables.
        const QString columns = QStringLiteral(
            "status, method_detail, analysts_staff, amount, approve_result_by, section_manager_approve_by,"
            " lab_manager_approve_by, system_staff, system_date");
        // The time expression is filled in here because the later arg(columns, values) replaces
        // its markers in a single pass: a %1 arriving inside the values would stay in the SQL
        // unreplaced.
        const QString values =
            QStringLiteral("'A', 'Multi-residue pesticides by LC-MS/MS', :an, 1500, :tl, :sm, :lm, 1, %1").arg(now);
        int order = 1;
        // The order number is declared outside the loop because it continues through the group
        // details; it leaves this loop at 121.
        for (int i = 0; i < kItemLines; ++i, ++order)
            insert(
                db,
                QStringLiteral(
                    "INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, item_maintance_id, order_no,"
                    " sample_description, %1) VALUES (:job, :s, :type, 0, :item, :order, 'Milled rice', %2)")
                    .arg(columns, values),
                {{":job", jobId},
                 {":s", kSampleNo},
                 {":type", sampleType},
                 {":item", item(order)},
                 {":order", order},
                 {":an", analyst},
                 {":tl", tl},
                 {":sm", sm},
                 {":lm", lm}});
        for (int g = 0; g < kGroups; ++g) {
            const qint64 group = insert(
                db,
                QStringLiteral(
                    "INSERT INTO group_item_maintance (code, name, price, method_id, staff_id, item_type_id, active,"
                    " system_staff, system_date) VALUES (:c, :n, 0, :m, 1, 1, 'A', 1, %1)")
                    .arg(now),
                {{":c", QStringLiteral("LT-GRP%1").arg(g)},
                 {":n", QStringLiteral("Screen %1").arg(g)},
                 {":m", method}});
            // The group's own line goes in before its details, which need its id. It names a group
            // in place of an item and has order number 0, so it uses up none of the running
            // numbers.
            const qint64 groupLine = insert(
                db,
                QStringLiteral("INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id,"
                               " group_item_maintance_id, order_no, sample_description, %1)"
                               " VALUES (:job, :s, :type, 0, :g, 0, 'Milled rice', %2)")
                    .arg(columns, values),
                {{":job", jobId},
                 {":s", kSampleNo},
                 {":type", sampleType},
                 {":g", group},
                 {":an", analyst},
                 {":tl", tl},
                 {":sm", sm},
                 {":lm", lm}});
            // A detail refers to the group line alone and carries neither job nor sample number;
            // those are reached through that line. The three groups take 121 to 130, 131 to 140
            // and 141 to 150.
            for (int d = 0; d < kDetailsPerGroup; ++d, ++order)
                insert(db,
                       QStringLiteral(
                           "INSERT INTO sample_regis_detail (sample_regis_group_id, item_maintance_id, order_no, %1)"
                           " VALUES (:line, :item, :order, %2)")
                           .arg(columns, values),
                       {{":line", groupLine},
                        {":item", item(order)},
                        {":order", order},
                        {":an", analyst},
                        {":tl", tl},
                        {":sm", sm},
                        {":lm", lm}});
        }
        tx.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void openSampleDetail(benchmark::State& state)
{
    Fixture& f = fixture();
    // Declared before the registry, which is given this state, so that it is destroyed after it.
    // The registrar is filled before the registry is constructed from it.
    common::AppState appState;
    appState.DbConnection = &f.database.db();
    appState.CurrentRoleCode = common::Role::Certificate;
    shell::WindowRegistrar registrar;
    sampledetail::ui::registerWindows(registrar);
    shell::WindowRegistry windows(appState, nullptr, registrar);
    // The job and sample are handed over once, before the loop, and the rounds do not set them
    // again. The number alone would not name the job, so its id goes along.
    appState.handOff.SelectedSampleRegisId = f.jobId;
    appState.handOff.SelectedSampleNo = kSampleNo;
    for (auto _ : state) {
        QWidget* window = windows.show(QStringLiteral("frmShowSampleDetail"));
        // A window that fails to open marks the benchmark as failed, so that the time of an empty
        // call is not taken for a result.
        if (!window)
            state.SkipWithError("the window did not open");
        windows.close(QStringLiteral("frmShowSampleDetail"));
        // No event loop runs between rounds, so objects released with deleteLater() would wait and
        // pile up over the 20 rounds. This deletes them at once, and that work is part of the
        // measured time.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Gives 120 + 3 * 10 = 150. The three group lines themselves are left out of the count.
    state.counters["lines"] = kItemLines + kGroups * kDetailsPerGroup;
}

} // namespace

BENCHMARK(openSampleDetail)->Unit(benchmark::kMillisecond)->Iterations(20);

// The benchmark opens real widgets, and Qt needs a QApplication before the first QWidget is
// created, so the widgets kind of application is asked for.
int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, bench::BenchApplication::Widgets);
}
