// The PDF document window's batch search over 100,000 filed documents with 300,000 sample links
// (20,000 samples of 1,000 jobs, one line each): the window's search with its rows read into the
// result list's model, against the bare query of the same rows. Runs on SQLite in memory, or on
// PostgreSQL when PELMORA_BENCH_PG names a server (postgresql://user@host:port/name; the benchmark
// works in a schema of its own and drops it).

#include "db/Query.h"
#include "db/Transaction.h"
#include "documents/DocumentSearch.h"
#include "fixture/BenchDatabase.h"
#include "fixture/RunBenchmarks.h"
#include "widgets/QueryTableModel.h"

#include <benchmark/benchmark.h>

using namespace pelmora;

namespace {

constexpr int kJobs = 1000;
constexpr int kSamplesPerJob = 20;
constexpr int kDocuments = 100000;
constexpr int kLinksPerDocument = 3;
// The fixture gives this number to the job at j = 420, whose samples run from 60-08401 to 60-08420
// (420 * 20 + 1 onward). Both benchmarks search for it, so kJobs must stay at 421 or more for the
// batch to exist.
const QString kBatch = QStringLiteral("60/00421");

// Pads to five digits, so 8401 becomes 60-08401. Job lines, links and a document's joined text all
// take their numbers from here, because the bare query joins links to lines on exactly this text.
QString sampleNo(int n)
{
    return QStringLiteral("60-%1").arg(n, 5, 10, QLatin1Char('0'));
}

struct Fixture {
    bench::BenchDatabase database{QStringLiteral("bench_document_search")};

    Fixture() { build(database.db()); }

    static void build(db::Database& db)
    {
        // One transaction spans about 421,000 inserts; a commit per row would make the set-up far
        // slower on either engine.
        db::Transaction tx(db);
        insertRows(db); // its statements end before the commit
        tx.commit();
        // Tables filled in bulk have no planner statistics on PostgreSQL until they are analysed,
        // and the plans measured below could then depend on when autovacuum happens to run.
        if (db.dialect().isPostgres())
            db::Query(db, QStringLiteral("ANALYZE")).exec();
    }

    static void insertRows(db::Database& db)
    {
        const QString now = db.dialect().nowExpression();
        const qint64 method =
            db::Query(db, QStringLiteral(
                              "INSERT INTO method (code, name, active) VALUES ('M01', 'Moisture', 'A') RETURNING id"))
                .scalar()
                ->toLongLong();
        const qint64 type =
            db::Query(
                db, QStringLiteral(
                        "INSERT INTO SDMS_Type (type, sub_type_code, status) VALUES ('NM', 'CHROM', 'A') RETURNING id"))
                .scalar()
                ->toLongLong();
        // The time expression is SQL text of the engine in use, so it is pasted in through arg()
        // and not bound as a value; the one argument fills both places marked %1.
        db::Query job(
            db,
            QStringLiteral(
                "INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by, currency_id,"
                " flag_urgent, status) VALUES (1, %1, 'L', :batch, %1, 1, 1, 'R', 'P') RETURNING id")
                .arg(now));
        db::Query line(
            db,
            QStringLiteral(
                "INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, item_maintance_id, order_no,"
                " status, system_staff, system_date, method_id) VALUES (:job, :sample, :type, 0, NULL, 1, 'P', 1, %1, :method)")
                .arg(now));
        // Type and method are the same for all lines and are bound once, before the loop. The loop
        // rebinds only job and sample and relies on these two bindings outliving each exec().
        line.bind(":type",
                  db::Query(db, QStringLiteral("SELECT id FROM sample WHERE code = 'N/A'")).scalar()->toLongLong())
            .bind(":method", method);
        for (int j = 0; j < kJobs; ++j) {
            const qint64 jobId = job.bind(":batch", QStringLiteral("60/%1").arg(j + 1, 5, 10, QLatin1Char('0')))
                                     .exec()
                                     .scalar()
                                     ->toLongLong();
            for (int s = 0; s < kSamplesPerJob; ++s)
                line.bind(":job", jobId).bind(":sample", sampleNo(j * kSamplesPerJob + s + 1)).exec();
        }
        // A document stores its samples twice: as one text joined with slashes in sdms.sample_no,
        // and as one sdms_sample row per sample. The bare query finds documents through the rows
        // and merely reads the text back.
        db::Query document(
            db,
            QStringLiteral(
                "INSERT INTO sdms (sample_no, method_id, type_id, file_name, detected, status, system_staff, system_date)"
                " VALUES (:samples, :method, :type, :name, :detected, :status, 1, :filed) RETURNING id"));
        document.bind(":method", method).bind(":type", type);
        db::Query link(
            db,
            QStringLiteral(
                "INSERT INTO sdms_sample (sdms_id, sample_no, method_id, status) VALUES (:id, :sample, :method, 'A')"));
        link.bind(":method", method);
        const QDateTime first(QDate(2024, 1, 1), QTime(8, 0));
        const int samples = kJobs * kSamplesPerJob;
        // Documents are filed 300 seconds apart, so no two share a system_date and the
        // newest-first order has no ties. The last one falls 29,999,700 seconds, about 347 days,
        // after the first.
        for (int d = 0; d < kDocuments; ++d) {
            QStringList linked;
            // Document 0 links samples 1, 14 and 27, document 1 links 8, 21 and 34. As 7 shares no
            // factor with 20,000, the links spread evenly: each sample ends up on 15 documents,
            // and the three samples of one document always differ.
            for (int l = 0; l < kLinksPerDocument; ++l)
                linked << sampleNo((d * 7 + l * 13) % samples + 1);
            const qint64 id = document.bind(":samples", linked.join(QLatin1Char('/')))
                                  .bind(":name", QStringLiteral("M01_01_%1_01012024.pdf").arg(d))
                                  .bind(":detected", d % 3 == 0 ? "Y" : "N")
                                  .bind(":status", d % 10 == 0 ? "N" : "Y")
                                  .bind(":filed", first.addSecs(qint64(d) * 300))
                                  .exec()
                                  .scalar()
                                  ->toLongLong();
            for (const QString& sample : linked)
                link.bind(":id", id).bind(":sample", sample).exec();
        }
    }
};

Fixture& fixture()
{
    // Built by the first benchmark that asks for it and then shared. Both ask before their timed
    // loop, so the filling is not measured.
    static Fixture instance;
    return instance;
}

// The window's search, its rows read into the result list's model.
void windowSearch(benchmark::State& state)
{
    db::Database& db = fixture().database.db();
    QList<widgets::QueryColumn> columns;
    for (const char* field :
         {"mask", "sample_no", "method_code", "type", "detected", "file_name", "system_staff", "system_date"})
        columns.append({.field = QString::fromLatin1(field), .header = QString::fromLatin1(field)});
    widgets::QueryTableModel model(columns);
    documents::DocumentFilter batch;
    batch.batchText = kBatch;
    // The search is issued afresh in each round, as the bare statement is below, so both timings
    // include setting up the query as well as reading its rows.
    for (auto _ : state) {
        db::Query found = documents::searchDocuments(db, batch);
        model.refill(found);
    }
    state.counters["rows"] = double(model.totalRows());
}

// The same rows read bare: the documents linked to a sample of the batch by the same kind of
// statement, the values read and nothing made of them.
void bareQuery(benchmark::State& state)
{
    db::Database& db = fixture().database.db();
    qsizetype rows = 0;
    for (auto _ : state) {
        // IN keeps a document to one row even when two of its samples belong to the batch, such as
        // 60-08402 and 60-08415; a plain join would return it twice. With this fixture 230
        // documents touch the batch, 20 of them have status N, and 210 rows remain.
        db::Query q(
            db,
            QStringLiteral(
                "SELECT sd.id, sd.sample_no, sd.detected, sd.file_name, sd.system_date, m.code, st.type, s.name"
                " FROM sdms sd JOIN method m ON m.id = sd.method_id JOIN SDMS_Type st ON st.id = sd.type_id"
                " JOIN staff s ON s.id = sd.system_staff"
                " WHERE sd.status = 'Y' AND sd.id IN (SELECT ss.sdms_id FROM sdms_sample ss"
                " JOIN sample_regis_group sg ON sg.sample_no = ss.sample_no JOIN sample_regis sr ON sr.id = sg.sample_regis_id"
                " WHERE sr.batch_no LIKE :batch) ORDER BY sd.system_date DESC"));
        q.bind(":batch", QStringLiteral("%") + kBatch + QStringLiteral("%")).exec();
        // Reset in each round so that the counter reports the rows of one pass and not the sum of
        // ten.
        rows = 0;
        while (q.next()) {
            // The bound must equal the number of columns in the SELECT list above. DoNotOptimize
            // keeps the compiler from dropping reads whose values are not used.
            for (int c = 0; c < 8; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++rows;
        }
    }
    state.counters["rows"] = double(rows);
}

} // namespace

BENCHMARK(bareQuery)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(windowSearch)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
