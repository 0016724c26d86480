// The lab manager approving the assignment of 50 jobs of 100 lines each (10 samples of 10 lines,
// one line in ten a service item approved at once), one transaction per job, against the bare writes
// of those jobs: per job the five updates of its lines and of the job, in one transaction each. Every
// run starts from the same state. SQLite in memory; on PostgreSQL when PELMORA_BENCH_PG names a
// server (postgresql://user@host:port/database), in a schema of its own that is dropped afterwards.

#include "approval/JobApproval.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "fixture/BenchDatabase.h"
#include "fixture/RunBenchmarks.h"

#include <benchmark/benchmark.h>

using namespace pelmora;

namespace {

constexpr int kJobs = 50;
constexpr int kSamplesPerJob = 10;
constexpr int kLinesPerSample = 10;

using bench::insert;

struct Fixture {
    bench::BenchDatabase database{QStringLiteral("bench_jobs")};
    std::vector<approval::JobTarget> jobs;

    Fixture() { fill(database.db()); }

    void fill(db::Database& db)
    {
        const QString now = db.dialect().nowExpression();
        db::Transaction tx(db);
        const qint64 method = insert(
            db, QStringLiteral("INSERT INTO method (code, name, active) VALUES ('PES-LC01', 'Pesticides', 'A')"));
        const auto item = [&](const char* code, int type) {
            return insert(
                db,
                QStringLiteral("INSERT INTO item_maintance (code, name, method_id, staff_id, item_type_id, active,"
                               " system_staff, system_date) VALUES (:c, :c, :m, 1, :t, 'A', 1, %1)")
                    .arg(now),
                {{":c", QString::fromLatin1(code)}, {":m", method}, {":t", type}});
        };
        const qint64 analysis = item("PES-1", 1);
        const qint64 service = item("SRV-1", 23);
        const qint64 sampleType =
            db::Query(db, QStringLiteral("SELECT id FROM sample WHERE code = 'N/A'")).scalar()->toLongLong();
        addJobs(db, {analysis, service}, method, sampleType);
        tx.commit();
    }

    // The jobs with their lines; the statements are finished before the caller commits.
    void addJobs(db::Database& db, std::pair<qint64, qint64> items, qint64 method, qint64 sampleType)
    {
        const QString now = db.dialect().nowExpression();
        const auto [analysis, service] = items;
        db::Query job(
            db,
            QStringLiteral(
                "INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by,"
                " currency_id, flag_urgent, status) VALUES (1, %1, 'L', :b, %1, 1, 1, 'R', 'SE') RETURNING id")
                .arg(now));
        db::Query line(
            db,
            QStringLiteral(
                "INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, item_maintance_id,"
                " order_no, method_id, status, system_staff, system_date)"
                " VALUES (:job, :sample, :type, 0, :item, :order, :method, 'SE', 1, %1)")
                .arg(now));
        for (int j = 0; j < kJobs; ++j) {
            const QString batch = QStringLiteral("73/%1").arg(j, 5, 10, QLatin1Char('0'));
            const qint64 jobId = job.bind(QStringLiteral(":b"), batch).exec().scalar()->toLongLong();
            jobs.push_back({jobId, QStringLiteral("JBL") + batch, QStringLiteral("SE")});
            for (int s = 0; s < kSamplesPerJob; ++s) {
                const QString sampleNo = QStringLiteral("73-%1").arg(j * kSamplesPerJob + s, 5, 10, QLatin1Char('0'));
                for (int l = 0; l < kLinesPerSample; ++l) {
                    line.bind(QStringLiteral(":job"), jobId)
                        .bind(QStringLiteral(":sample"), sampleNo)
                        .bind(QStringLiteral(":type"), sampleType)
                        .bind(QStringLiteral(":item"), l == 0 ? service : analysis)
                        .bind(QStringLiteral(":order"), l + 1)
                        .bind(QStringLiteral(":method"), method)
                        .exec();
                }
            }
        }
    }

    void reset()
    {
        db::Database& db = database.db();
        db::Transaction tx(db);
        db::execute(
            db, QStringLiteral(
                    "UPDATE sample_regis_group SET status = 'SE', result = NULL, unit = NULL, sample_status = NULL"));
        db::execute(db, QStringLiteral("UPDATE sample_regis SET status = 'SE'"));
        db::execute(db, QStringLiteral("DELETE FROM date_entry"));
        tx.commit();
    }
};

Fixture& fixture()
{
    static Fixture shared;
    return shared;
}

// The jobs' writes alone, prepared once: per job, in one transaction, the service items of both line
// tables approved, the other lines of both tables started, and the job started.
void bareJobUpdates(benchmark::State& state)
{
    Fixture& f = fixture();
    db::Database& db = f.database.db();
    const QString now = db.dialect().nowExpression();
    const QString ofJob[] = {
        QStringLiteral("sample_regis_id = :job"),
        QStringLiteral("sample_regis_group_id IN (SELECT id FROM sample_regis_group WHERE sample_regis_id = :job)")};
    const QString tables[] = {QStringLiteral("sample_regis_group"), QStringLiteral("sample_regis_detail")};
    const QString service = QStringLiteral(
        "EXISTS (SELECT 1 FROM item_maintance i WHERE i.id = item_maintance_id AND i.item_type_id = 23)");
    std::vector<std::unique_ptr<db::Query>> statements;
    for (int t = 0; t < 2; ++t) {
        statements.push_back(std::make_unique<db::Query>(
            db,
            QStringLiteral(
                "UPDATE %1 SET status = 'A', result = '-', unit = '-', result_date = %3, process_date = %3, approve_assignment_by = 1,"
                " approve_assignment_date = %3, approve_result_by = 1, approve_result_date = %3, section_manager_approve_by = 1,"
                " section_manager_approve_date = %3, lab_manager_approve_by = 1, lab_manager_approve_date = %3"
                " WHERE %2 AND (status = 'SE' OR (status = 'A' AND coalesce(trim(result), '') = '')) AND %4")
                .arg(tables[t], ofJob[t], now, service)));
        statements.push_back(std::make_unique<db::Query>(
            db,
            QStringLiteral(
                "UPDATE %1 SET status = 'P', process_date = %3, approve_assignment_by = 1, approve_assignment_date = %3"
                " WHERE %2 AND status = 'SE' AND NOT %4")
                .arg(tables[t], ofJob[t], now, service)));
    }
    statements.push_back(std::make_unique<db::Query>(
        db,
        QStringLiteral(
            "UPDATE sample_regis SET status = 'P', approve_assignment_by = 1, approve_assignment_date = %1 WHERE id = :job AND status = 'SE'")
            .arg(now)));
    for (auto _ : state) {
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
        for (const approval::JobTarget& target : f.jobs) {
            db::Transaction tx(db);
            for (const auto& statement : statements)
                statement->bind(QStringLiteral(":job"), target.jobId).exec();
            tx.commit();
        }
    }
    state.counters["jobs"] = double(f.jobs.size());
}

// The lab manager who approves the assignments.
approval::ApprovalActor labManager()
{
    approval::ApprovalActor user;
    user.staffId = 1;
    user.labManager = true;
    user.role = common::Role::LabManager;
    return user;
}

// The click: per job the service items, the other lines, the job, the samples' milestones and statuses.
void approveAssignments(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
        approval::JobApproval service(f.database.db(), labManager());
        for (const approval::JobTarget& target : f.jobs)
            service.approveAssignment(target);
    }
    state.counters["jobs"] = double(f.jobs.size());
}

} // namespace

BENCHMARK(bareJobUpdates)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(approveAssignments)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
