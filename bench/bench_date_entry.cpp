// The date entry search over two years of samples (20,000 samples of 2,000 jobs, three lines each,
// a third of them with milestones set by two staff members): the screen's search, rows read into
// the grid's values, against the bare query of the same rows. Runs on SQLite in memory, or on
// PostgreSQL when PELMORA_BENCH_PG names a server (postgresql://user@host:port/name; the benchmark
// works in a schema of its own and drops it).

#include "db/Query.h"
#include "db/Transaction.h"
#include "documents/MilestoneSearch.h"
#include "fixture/BenchDatabase.h"
#include "fixture/RunBenchmarks.h"

#include <benchmark/benchmark.h>

using namespace pelmora;

namespace {

// 2,000 jobs of 10 samples with 3 lines each give 60,000 line rows behind the 20,000 samples.
constexpr int kJobs = 2000;
constexpr int kSamplesPerJob = 10;
constexpr int kLinesPerSample = 3;
// These two days serve both to spread the jobs and to limit the search, so moving them keeps the
// data and the filter in step.
const QDate kFirstDay(2014, 1, 1);
const QDate kLastDay(2015, 12, 31);

struct Fixture {
    bench::BenchDatabase database{QStringLiteral("bench_date_entry")};

    Fixture() { build(database.db()); }

    // Inserts the two staff members, then job by job the samples' lines and, for some samples, a
    // milestone row.
    static void build(db::Database& db)
    {
        const QString now = db.dialect().nowExpression();
        db::Transaction tx(db);
        // Returns the id of the new staff row, which the milestones store.
        const auto staff = [&](const char* code, const char* name) {
            return bench::insert(db, QStringLiteral("INSERT INTO staff (code, name, active) VALUES (:c, :n, 'A')"),
                                 {{":c", QString::fromLatin1(code)}, {":n", QString::fromLatin1(name)}});
        };
        const qint64 clerk = staff("CE1", "CERT CLERK");
        const qint64 mailer = staff("CE2", "MAIL ROOM");
        // Kept as text because the job's statement is constructed anew for each job below, while
        // the line and milestone statements are built once and reused.
        const QString jobInsert =
            QStringLiteral(
                "INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by, currency_id,"
                " flag_urgent, status) VALUES (1, %1, :flag, :batch, :received, 1, 1, 'R', 'P') RETURNING id")
                .arg(now);
        db::Query line(
            db,
            QStringLiteral(
                "INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, item_maintance_id, order_no,"
                " status, system_staff, system_date) VALUES (:job, :sample, :type, 0, NULL, :order, 'P', 1, %1)")
                .arg(now));
        // Bound once for all lines. The loop below binds only the job, the sample and the order,
        // and relies on this value staying bound from one execution to the next.
        line.bind(":type",
                  db::Query(db, QStringLiteral("SELECT id FROM sample WHERE code = 'N/A'")).scalar()->toLongLong());
        db::Query milestones(
            db,
            QStringLiteral(
                "INSERT INTO date_entry (sample_no, raw_date, raw_staff, raw_system_date, sendMail_date, sendMail_staff,"
                " sendMail_system_date, remark) VALUES (:sample, :raw, :clerk, %1, :mail, :mailer, %1, 'sent')")
                .arg(now));
        // 729 days lie between the two dates, the last day not counted.
        const int days = int(kFirstDay.daysTo(kLastDay));
        int sampleNumber = 0;
        for (int j = 0; j < kJobs; ++j) {
            // Spreads the jobs evenly. The multiplication comes first, as j / kJobs alone would be
            // 0 for every job. Job 0 falls on the first day, job 1000 on day 729,000 / 2,000 = 364
            // and job 1999 on day 728, so all lie within the searched range.
            const QDate received = kFirstDay.addDays(j * days / kJobs);
            db::Query job(db, jobInsert);
            // Every fourth job gets the flag "I", the others "L". The prefix of the batch number
            // is the year less 1957, so the first job of 2014 is 57/00001. The reception time is
            // nine hours after the start of the day.
            const qint64 jobId =
                job.bind(":flag", j % 4 == 0 ? "I" : "L")
                    .bind(":batch",
                          QStringLiteral("%1/%2").arg(received.year() - 1957).arg(j + 1, 5, 10, QLatin1Char('0')))
                    .bind(":received", received.startOfDay().addSecs(9 * 3600))
                    .scalar()
                    ->toLongLong();
            for (int s = 0; s < kSamplesPerJob; ++s) {
                // The counter runs on over all jobs and does not restart with the year, so sample
                // numbers stay unique.
                const QString sampleNo =
                    QStringLiteral("%1-%2").arg(received.year() - 1957).arg(++sampleNumber, 5, 10, QLatin1Char('0'));
                for (int l = 1; l <= kLinesPerSample; ++l)
                    line.bind(":job", jobId).bind(":sample", sampleNo).bind(":order", l).exec();
                // True for samples 3, 6, 9 and so on, 6,666 of the 20,000. The raw data date lies
                // five days after reception and the mailing date nine, each with its own staff
                // member.
                if (sampleNumber % 3 == 0) {
                    milestones.bind(":sample", sampleNo)
                        .bind(":raw", received.addDays(5))
                        .bind(":clerk", clerk)
                        .bind(":mail", received.addDays(9))
                        .bind(":mailer", mailer)
                        .exec();
                }
            }
        }
        tx.commit();
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

// Must describe the same range as the conditions in bareQuery, or the two benchmarks would read
// different rows.
const documents::MilestoneFilter kTwoYears{.receivedFrom = kFirstDay, .receivedTo = kLastDay};

void searchMilestones(benchmark::State& state)
{
    db::Database& db = fixture().database.db();
    qsizetype rows = 0;
    // The result is dropped after its size is taken, so building and freeing the values both fall
    // within the timing.
    for (auto _ : state)
        rows = documents::searchMilestones(db, kTwoYears).size();
    state.counters["rows"] = double(rows);
}

// The same rows read bare: the view's columns under the same conditions, nothing made of them.
void bareQuery(benchmark::State& state)
{
    db::Database& db = fixture().database.db();
    qsizetype rows = 0;
    for (auto _ : state) {
        db::Query q(
            db,
            QStringLiteral(
                "SELECT batch_no, sample_no, status, receive_date, approve_date, doc_yn, raw_date, sendcer_date, receiveori_date,"
                " sendmail_date, remark, raw_staff_name, sendcer_staff_name, receiveori_staff_name, sendmail_staff_name"
                " FROM view_date_entry WHERE sample_no <> '' AND status NOT IN ('C', 'CA')"
                " AND receive_date >= :from AND receive_date < :to ORDER BY batch_no DESC, sample_no DESC"));
        // The upper bound is the start of the day after the last one, compared with "less than". A
        // sample received at 09:00 on the last day is still found, while a bound at the start of
        // the last day itself would lose it.
        q.bind(":from", kFirstDay.startOfDay()).bind(":to", kLastDay.addDays(1).startOfDay()).exec();
        rows = 0;
        while (q.next()) {
            // 15 is the number of columns in the SELECT above. The two have to change together.
            for (int c = 0; c < 15; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++rows;
        }
    }
    state.counters["rows"] = double(rows);
}

} // namespace

// Registered first, so in a full run this benchmark builds the fixture before its loop starts.
// Equal "rows" counters in both results show that the two searches cover the same rows.
BENCHMARK(bareQuery)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(searchMilestones)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
