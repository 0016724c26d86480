// One click approving 1,000 result lines (on the approval screen and from the approval detail window) (100 samples of
// 10 lines, a quarter with a detection counted on an MRL value row) against the bare writes of those lines in one
// transaction: one UPDATE per line (bareLineUpdates) and one UPDATE of all of them (bareSetUpdate). Every run starts
// from the same state. SQLite in memory; on PostgreSQL when PELMORA_BENCH_PG names a server
// (postgresql://user@host:port/database), in a schema of its own that is dropped afterwards.

#include "approval/ApprovalService.h"
#include "approval/DetailApprovalService.h"
#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "fixture/BenchDatabase.h"
#include "fixture/RunBenchmarks.h"

#include <benchmark/benchmark.h>

using namespace pelmora;

namespace {

// With ten lines per sample this is the size of one click. The "lines" counters follow it, as they
// take the size of the target list.
constexpr int kSamples = 100;
constexpr int kLinesPerSample = 10; // 1,000 lines

using bench::insert;

// Holds the database and the approval targets that describe its lines. The benchmarks change the
// rows, so unlike a fixture that is merely read it also needs reset() before each timed run.
struct Fixture {
    bench::BenchDatabase database{QStringLiteral("bench_approve")};
    // One target per inserted line, in insertion order, built once by fill(). The services and
    // both bare updates work from this list, so all of them touch the same lines.
    std::vector<approval::ApprovalTarget> lines;
    // Set in fill() and stored in the lines and in their targets. The initialiser runs before the
    // constructor body, so it cannot overwrite the id that fill() assigns.
    qint64 matrix = 0;

    Fixture() { fill(database.db()); }

    // A non-static method, because besides the rows it fills the members lines and matrix. Calling
    // it a second time would append the targets again.
    void fill(db::Database& db)
    {
        const QString now = db.dialect().nowExpression();
        db::Transaction tx(db);
        const qint64 method = insert(
            db, QStringLiteral("INSERT INTO method (code, name, active) VALUES ('PES-LC01', 'Pesticides', 'A')"));
        const qint64 item =
            insert(db,
                   QStringLiteral("INSERT INTO item_maintance (code, name, method_id, staff_id, item_type_id, active,"
                                  " system_staff, system_date) VALUES ('PES-1', 'Chlorpyrifos', :m, 1, 1, 'A', 1, %1)")
                       .arg(now),
                   {{":m", method}});
        // Assigns the member, not a local, and must come before the MRL value and the lines, which
        // store this id.
        matrix = insert(
            db,
            QStringLiteral(
                "INSERT INTO matrix_mrl (name, currency_id, status, system_staff, system_date) VALUES ('Rice', 1, 'A', 1, %1)")
                .arg(now));
        // The one MRL value row of the fixture. All lines share its item and matrix, so the
        // detections of a click come together on a single row.
        db::execute(
            db,
            QStringLiteral(
                "INSERT INTO matrix_mrl_item_individual_values (matrix_mrl_id, item_id, mrl, system_staff, system_date)"
                " VALUES (:x, :i, 0.05, 1, %1)")
                .arg(now),
            {{":x", matrix}, {":i", item}});
        // The 'N/A' sample is expected to be in the database already, since nothing here inserts
        // it.
        const qint64 sampleType =
            db::Query(db, QStringLiteral("SELECT id FROM sample WHERE code = 'N/A'")).scalar()->toLongLong();
        {
            // This block ends the lifetime of both prepared statements before the commit below.
            db::Query job(
                db,
                QStringLiteral(
                    "INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by,"
                    " currency_id, flag_urgent, status) VALUES (1, %1, 'L', :b, %1, 1, 1, 'R', 'P') RETURNING id")
                    .arg(now));
            // The lines start in status 'AR' with the result 0.08, which lies above the MRL of
            // 0.05 inserted for their item.
            db::Query line(
                db,
                QStringLiteral(
                    "INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, item_maintance_id,"
                    " order_no, method_id, status, result, matrix_mrl_id, system_staff, system_date)"
                    " VALUES (:job, :sample, :type, 0, :item, :order, :method, 'AR', '0.08', :matrix, 1, %1) RETURNING id")
                    .arg(now));
            for (int s = 0; s < kSamples; ++s) {
                const qint64 jobId =
                    job.bind(QStringLiteral(":b"), QStringLiteral("73/%1").arg(s, 5, 10, QLatin1Char('0')))
                        .exec()
                        .scalar()
                        ->toLongLong();
                const QString sampleNo = QStringLiteral("73-%1").arg(s, 5, 10, QLatin1Char('0'));
                for (int l = 0; l < kLinesPerSample; ++l) {
                    // The target repeats what was just written to the row. If the insert changes,
                    // these fields must change with it, or the click would describe lines that the
                    // database does not hold.
                    approval::ApprovalTarget target;
                    target.lineId = line.bind(QStringLiteral(":job"), jobId)
                                        .bind(QStringLiteral(":sample"), sampleNo)
                                        .bind(QStringLiteral(":type"), sampleType)
                                        .bind(QStringLiteral(":item"), item)
                                        .bind(QStringLiteral(":order"), l + 1)
                                        .bind(QStringLiteral(":method"), method)
                                        .bind(QStringLiteral(":matrix"), matrix)
                                        .exec()
                                        .scalar()
                                        ->toLongLong();
                    target.isGroupLine = true;
                    target.jobId = jobId;
                    target.sampleNo = sampleNo;
                    // Equal to the status in the insert above and in reset(). The three have to
                    // stay the same.
                    target.listedStatus = QStringLiteral("AR");
                    target.matrixMrlId = matrix;
                    // True for l = 0, 2, 4, 6 and 8, which is half of a sample's lines.
                    target.caution = l % 2 == 0;
                    // True for l = 0, 4 and 8, so three of a sample's ten lines and 300 of the
                    // 1,000 carry a detection. These are even numbers, so a line with a detection
                    // also has its caution set.
                    target.detection = l % 4 == 0;
                    lines.push_back(target);
                }
            }
        }
        tx.commit();
    }

    // Puts the approved lines back to 'AR' so that the next iteration finds work again. Without it
    // the updates below, which ask for status 'AR', would match no row from the second iteration
    // on.
    void reset()
    {
        db::Database& db = database.db();
        db::Transaction tx(db);
        // There is no WHERE clause: the whole table is set back, whichever lines the last run
        // changed.
        db::execute(
            db,
            QStringLiteral(
                "UPDATE sample_regis_group SET status = 'AR', caution = NULL, detected = NULL, sample_status = NULL,"
                " last_approve_by = NULL, last_approve_date = NULL"));
        db::execute(db, QStringLiteral("UPDATE sample_regis SET status = 'P'"));
        // Clears the detections counted by the previous click, so they do not add up over the
        // iterations.
        db::execute(db, QStringLiteral("UPDATE matrix_mrl_item_individual_values SET detected = NULL"));
        // fill() writes no milestones, so emptying the table takes nothing away from the fixture.
        db::execute(db, QStringLiteral("DELETE FROM date_entry"));
        // Committed here, so the timed part starts with a transaction of its own and does not pay
        // for the writes of the reset.
        tx.commit();
    }
};

// Built on the first call and shared by the four benchmarks. Because they all write to it, none
// may rely on the state that another left behind.
Fixture& fixture()
{
    static Fixture shared;
    return shared;
}

// The SET list for both bare benchmarks, kept in one place so that they write the same columns and
// differ only in the number of statements. The staff id 1 is also that of labManager().
QString lineWrite(db::Database& db)
{
    return QStringLiteral("status = 'A', section_manager_approve_by = 1, section_manager_approve_date = %1,"
                          " lab_manager_approve_by = 1, lab_manager_approve_date = %1")
        .arg(db.dialect().nowExpression());
}

// The lines' writes alone, one statement per line, in one transaction.
void bareLineUpdates(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // Keeps the reset out of the measurement. The pause and the resume must enclose it in each
        // iteration, as the reset is needed every time.
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
        db::Transaction tx(f.database.db());
        // Prepared once per iteration and executed again with a new id for each line, so the loop
        // below pays for 1,000 executions but one preparation.
        db::Query update(f.database.db(),
                         QStringLiteral("UPDATE sample_regis_group SET %1 WHERE id = :id AND status = 'AR'")
                             .arg(lineWrite(f.database.db())));
        // The status condition in the statement leaves a line alone once it is no longer 'AR', so
        // executing it twice for the same id would change nothing the second time.
        for (const approval::ApprovalTarget& line : f.lines)
            update.bind(QStringLiteral(":id"), line.lineId).exec();
        tx.commit();
    }
    state.counters["lines"] = double(f.lines.size());
}

// The lines' writes alone, one statement for all of them.
void bareSetUpdate(benchmark::State& state)
{
    Fixture& f = fixture();
    // Collected ahead of the loop, so the measured time holds the binding of the ids but not the
    // walk over the targets.
    QList<qint64> ids;
    for (const approval::ApprovalTarget& line : f.lines)
        ids << line.lineId;
    for (auto _ : state) {
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
        db::Transaction tx(f.database.db());
        // Serves twice: its placeholders go into the statement's text, and bindTo() later supplies
        // the values for them. Both calls must use the same object, or names and values would not
        // match.
        const db::BoundIdList list(f.database.db().dialect(), QStringLiteral("id"), ids);
        // The two-argument arg() fills both markers in a single pass, so nothing inside the
        // inserted SET list can be taken for a marker.
        db::Query update(f.database.db(),
                         QStringLiteral("UPDATE sample_regis_group SET %1 WHERE id IN %2 AND status = 'AR'")
                             .arg(lineWrite(f.database.db()), list.placeholders()));
        list.bindTo(update);
        update.exec();
        tx.commit();
    }
    state.counters["lines"] = double(ids.size());
}

// The section and lab manager who approves: may take both approvals.
approval::ApprovalActor labManager()
{
    approval::ApprovalActor user;
    // Staff id 1 matches the id in lineWrite(), so the services and the bare updates record the
    // same approver.
    user.staffId = 1;
    user.sectionManager = true;
    user.labManager = true;
    user.role = common::Role::LabManager;
    return user;
}

// The click: line writes, detection counters, roll-ups of jobs and samples, milestones and last approvals.
void approveResults(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
        // The service is constructed within the timed part, as it would be for a click. The
        // targets' listed status 'AR' is true to the rows only because reset() has just run.
        approval::ApprovalService(f.database.db(), labManager())
            .approveResults(f.lines, approval::ApprovalService::TeamLeaderStamp::Without);
    }
    state.counters["lines"] = double(f.lines.size());
}

// The same click from the approval detail window: the lab manager's approval with the roll-ups of the
// jobs' test lines, the jobs by role, the samples and the sweep of the approved jobs.
void detailApproveResults(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
        // Takes the same targets and the same actor as approveResults, so the difference between
        // the two results comes from the services and not from the data.
        approval::DetailApprovalService(f.database.db(), labManager()).approveResults(f.lines);
    }
    state.counters["lines"] = double(f.lines.size());
}

} // namespace

// Five iterations are set by hand. The time spent on resets is paused and would not show in the
// results, but it still lengthens the run.
BENCHMARK(bareLineUpdates)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(bareSetUpdate)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(approveResults)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(detailApproveResults)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
