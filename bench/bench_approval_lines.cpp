// The fill of an approval list of 30,000 lines (the query, the MRL marks, the ISO marks of the lines
// and the list's model) against the same query run bare: read to the end and thrown away
// (bareQuery), and shown in the kit's plain query-fed list, which keeps every row (bareQueryList).
// The approval detail list's fill against its bare query likewise (detailBareQuery, detailListFill).
// SQLite in memory; on PostgreSQL when PELMORA_BENCH_PG names a server
// (postgresql://user@host:port/database), in a schema of its own that is dropped afterwards.

#include "approval/ApprovalItemList.h"
#include "approval/DetailLineList.h"
#include "approval/ui/ApprovalLinesModel.h"
#include "approval/ui/DetailLinesModel.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "fixture/BenchDatabase.h"
#include "fixture/RunBenchmarks.h"
#include "widgets/QueryTableModel.h"

#include <QSqlRecord>
#include <benchmark/benchmark.h>

using namespace pelmora;

namespace {

// Together with kLinesPerJob this sets the size of every fill below. Changing either number
// changes the "rows" counters and makes the timings incomparable with earlier runs.
constexpr int kJobs = 3000;
constexpr int kLinesPerJob = 10; // 30,000 lines
// Lines take their item by (j + l) % kItems, so the ten lines of a job carry ten different items
// as long as kItems is not below kLinesPerJob. With these numbers each item appears on 30,000 / 50
// = 600 lines.
constexpr int kItems = 50;

using bench::insert;

// Owns the database that the benchmarks here share. It keeps no ids: the benchmarks find the lines
// again through their search criteria, so the statuses written in fill() and those asked for by
// the searches have to agree.
struct Fixture {
    bench::BenchDatabase database{QStringLiteral("bench_approval")};

    // The database member is constructed before this body runs, so fill() gets a database that is
    // ready for inserts.
    Fixture() { fill(database.db()); }

    // Inserts parents before children, because each later row needs the id that an earlier insert
    // returned: section, staff, method, team, matrix and items first, then jobs, their lines and
    // the lines' marks.
    static void fill(db::Database& db)
    {
        // This is SQL text, spliced into the statements with arg() and evaluated by the database.
        // It is not a value to bind.
        const QString now = db.dialect().nowExpression();
        // One transaction covers the whole fill. Without it the tens of thousands of inserts would
        // each commit on their own, which is slow on a database engine.
        db::Transaction tx(db);
        const qint64 section =
            insert(db, QStringLiteral("INSERT INTO section (code, name) VALUES ('CHE', 'Chemistry')"));
        const qint64 chemist = insert(
            db,
            QStringLiteral(
                "INSERT INTO staff (code, name, section_id, active, group_staff) VALUES ('CHM', 'Malee Suksawat', :s, 'A', 'Chm')"),
            {{":s", section}});
        const qint64 leader = insert(
            db,
            QStringLiteral(
                "INSERT INTO staff (code, name, section_id, active, group_staff) VALUES ('TL', 'Wichai Boonmee', :s, 'A', 'TL')"),
            {{":s", section}});
        const qint64 method = insert(
            db,
            QStringLiteral(
                "INSERT INTO method (code, name, active) VALUES ('PES-LC01', 'Multi-residue pesticides by LC-MS/MS', 'A')"));
        // The marker %1 stands twice in this text. QString::arg replaces every occurrence of the
        // lowest marker, so a single arg() fills both dates.
        const qint64 team =
            insert(db,
                   QStringLiteral(
                       "INSERT INTO team_leader (leader_id, sdms, system_staff, system_date, update_staff, update_date)"
                       " VALUES (:l, 'Y', 1, %1, 1, %1)")
                       .arg(now),
                   {{":l", leader}});
        // Ties the team to the method that all the fixture's lines use, which is how the lines and
        // the team come together.
        db::execute(
            db,
            QStringLiteral(
                "INSERT INTO team_method (team_id, team_leader_id, method_id, system_staff, system_date) VALUES (:t, :l, :m, 1, %1)")
                .arg(now),
            {{":t", team}, {":l", leader}, {":m", method}});
        const qint64 body = insert(
            db,
            QStringLiteral(
                "INSERT INTO iso_master (iso_name, short_name, specify_mark, status, order_no) VALUES ('Accreditation', 'BLAC', '*', 'Active', 1)"));
        const qint64 matrix = insert(
            db,
            QStringLiteral(
                "INSERT INTO matrix_mrl (name, currency_id, status, system_staff, system_date) VALUES ('Rice', 1, 'A', 1, %1)")
                .arg(now));
        // No insert above creates the 'N/A' sample, so it must already be in the database when
        // fill() starts. The result is dereferenced directly.
        const qint64 sampleType =
            db::Query(db, QStringLiteral("SELECT id FROM sample WHERE code = 'N/A'")).scalar()->toLongLong();
        // Kept in insertion order, since the lines below pick their item by index.
        QList<qint64> items;
        for (int i = 0; i < kItems; ++i) {
            // The number is padded to four digits, so i = 7 gives the code PES-0007.
            items << insert(
                db,
                QStringLiteral(
                    "INSERT INTO item_maintance (code, name, method_id, staff_id, item_type_id, active, system_staff, system_date)"
                    " VALUES (:c, :n, :m, 1, 1, 'A', 1, %1)")
                    .arg(now),
                {{":c", QStringLiteral("PES-%1").arg(i, 4, 10, QLatin1Char('0'))},
                 {":n", QStringLiteral("Pesticide residue %1").arg(i)},
                 {":m", method}});
            // One MRL value per item, for the item just appended to the list. The detected count
            // runs 0, 1, 2, 0, ... with i % 3, so the fixture holds values with and without
            // earlier detections.
            db::execute(
                db,
                QStringLiteral(
                    "INSERT INTO matrix_mrl_item_individual_values (matrix_mrl_id, item_id, mrl, detected, system_staff, system_date)"
                    " VALUES (:x, :i, 0.05, :d, 1, %1)")
                    .arg(now),
                {{":x", matrix}, {":i", items.last()}, {":d", i % 3}});
        }

        { // the statements end before the commit
            // Built once and executed again for each job with a new batch number. RETURNING id
            // makes the insert yield a row, from which scalar() reads the new key.
            db::Query job(
                db,
                QStringLiteral(
                    "INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by, due_date,"
                    " currency_id, flag_urgent, status, ma_sbs, reception_note) VALUES (1, %1, 'L', :b, %1, 1, %1, 1, 'R', 'P',"
                    " 'MA RICE SHIPMENT', 'Vessel MV Andaman Pearl') RETURNING id")
                    .arg(now));
            // Values that are the same for all lines stand in the text, while ids and values that
            // vary are bound. The status 'RE' written here is the one that both searches below ask
            // for.
            db::Query line(
                db,
                QStringLiteral(
                    "INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, sample_description, customer_reference,"
                    " item_maintance_id, order_no, method_id, method_detail, analysts_staff, status, result, unit, result_date, mdl, loq, u_value,"
                    " mdl_default, loq_default, u_value_default, matrix_mrl_id, mrl_value, hq_loq_value, unit_value, apply_detection, apply_mrl,"
                    " half_mrl, system_staff, system_date) VALUES (:job, :sample, :type, 0, 'Thai white rice 5% broken', 'PO 5188/2026', :item,"
                    " :order, :method, 'Multi-residue pesticides by LC-MS/MS', :chemist, 'RE', :result, 'mg/kg', %1, 0.005, 0.01, 0.002, 0.005,"
                    " 0.01, 0.002, :matrix, 0.05, 0.01, 'mg/kg', 'Y', 'Y', 'N', 1, %1) RETURNING id")
                    .arg(now));
            // Executed once per line, so the ISO marks add another 30,000 rows for the fill to
            // gather.
            db::Query mark(
                db, QStringLiteral("INSERT INTO iso_sample (iso_master_id, sample_regis_group_id) VALUES (:b, :l)"));
            // Picked by l % 4, so a job has "ND" and "0.02" three times each (l = 0, 4, 8 and l =
            // 1, 5, 9) and "<0.01" and "0.08" twice each. Of these, "0.08" is the one above the
            // line's MRL of 0.05.
            const QStringList results = {QStringLiteral("ND"), QStringLiteral("0.02"), QStringLiteral("<0.01"),
                                         QStringLiteral("0.08")};
            for (int j = 0; j < kJobs; ++j) {
                const qint64 jobId =
                    job.bind(QStringLiteral(":b"), QStringLiteral("73/%1").arg(j, 5, 10, QLatin1Char('0')))
                        .exec()
                        .scalar()
                        ->toLongLong();
                // Built from the same counter as the batch number, so job 12 has batch 73/00012
                // and the single sample 73-00012 with all ten lines.
                const QString sampleNo = QStringLiteral("73-%1").arg(j, 5, 10, QLatin1Char('0'));
                for (int l = 0; l < kLinesPerJob; ++l) {
                    // The item index moves on with the job as well as the line: j = 45 and l = 7
                    // give 52 % 50 = 2. Neighbouring jobs thus start at different items.
                    const qint64 lineId = line.bind(QStringLiteral(":job"), jobId)
                                              .bind(QStringLiteral(":sample"), sampleNo)
                                              .bind(QStringLiteral(":type"), sampleType)
                                              .bind(QStringLiteral(":item"), items[(j + l) % kItems])
                                              .bind(QStringLiteral(":order"), l + 1)
                                              .bind(QStringLiteral(":method"), method)
                                              .bind(QStringLiteral(":chemist"), chemist)
                                              .bind(QStringLiteral(":result"), results[l % results.size()])
                                              .bind(QStringLiteral(":matrix"), matrix)
                                              .exec()
                                              .scalar()
                                              ->toLongLong();
                    // Needs the id of the line just inserted, so it cannot move ahead of that
                    // insert.
                    mark.bind(QStringLiteral(":b"), body).bind(QStringLiteral(":l"), lineId).exec();
                }
            }
        }
        tx.commit();
    }
};

// The static is built on the first call, by whichever benchmark runs first, and reused by the
// rest. Benchmarks must call this ahead of their timing loop, or the fill would be counted in the
// first one's time.
Fixture& fixture()
{
    static Fixture shared;
    return shared;
}

approval::ItemSearch fileWaitingLines()
{
    approval::ItemSearch search;
    // Must equal the status given to the lines in fill(). With another value the search would find
    // none of them and the benchmarks would time an empty list.
    search.statusCode = QStringLiteral("RE");
    search.jobType = QStringLiteral("ALL");
    search.split = approval::FileSplit::FileWaiting; // the team requires documents: every line waits
    return search;
}

// The fill's query, run and read to the end with every column, keeping nothing.
void bareQuery(benchmark::State& state)
{
    db::Database& db = fixture().database.db();
    int rows = 0;
    for (auto _ : state) {
        // Built inside the loop, so preparing the statement is part of the measured time, as it is
        // when a screen runs its search.
        db::Query q = approval::ApprovalLinesQuery(db, fileWaitingLines());
        q.exec();
        // Read after exec(), when the result's columns are known. Taking the count from the record
        // keeps the loop below right if the query gains or loses a column.
        const int columns = q.raw().record().count();
        // Starts again in each iteration, so the counter shows the rows of one pass and not the
        // sum of five.
        rows = 0;
        while (q.next()) {
            // DoNotOptimize counts the value as used, so the compiler cannot drop the read whose
            // cost is being measured.
            for (int column = 0; column < columns; ++column)
                benchmark::DoNotOptimize(q.value(column));
            ++rows;
        }
    }
    state.counters["rows"] = rows;
}

// The fill's query shown in the kit's plain query-fed list, which keeps every value of every row.
void bareQueryList(benchmark::State& state)
{
    db::Database& db = fixture().database.db();
    // Constructed once ahead of the loop, so the timing covers the query and the refill but not
    // the setup of the list. The same object takes the rows in all iterations.
    widgets::QueryTableModel list(QList<widgets::QueryColumn>{{.field = "batch_no", .header = "Batch No"}});
    for (auto _ : state) {
        db::Query q = approval::ApprovalLinesQuery(db, fileWaitingLines());
        q.exec();
        list.refill(q);
    }
    state.counters["rows"] = list.totalRows();
}

// The fill: the lines with their marks and ISO marks, handed to the list's model.
void listFill(benchmark::State& state)
{
    db::Database& db = fixture().database.db();
    // Lives across the iterations: from the second one on, setLines() replaces lines that are
    // already there.
    approval::ui::ApprovalLinesModel model(approval::ApprovalTab::Section);
    // Reading and handing over are timed as one step. With the same search as in bareQuery, the
    // difference between the two results is the price of the marks and the model.
    for (auto _ : state)
        model.setLines(approval::ReadApprovalLines(db, fileWaitingLines()));
    state.counters["rows"] = model.lineCount();
}

// The approval detail list over the same lines: every line of the status, no mark filter.
approval::DetailSearch detailLines()
{
    approval::DetailSearch search;
    // The status is the one criterion set, and the remaining fields keep their defaults. It has to
    // match the 'RE' of the fixture's lines.
    search.statusCode = QStringLiteral("RE");
    return search;
}

// The detail list's query, run and read to the end with every column, keeping nothing.
void detailBareQuery(benchmark::State& state)
{
    db::Database& db = fixture().database.db();
    int rows = 0;
    for (auto _ : state) {
        // The same pattern as bareQuery with the detail query, so the two detail benchmarks can be
        // compared with each other in the same way.
        db::Query q = approval::DetailLinesQuery(db, detailLines());
        q.exec();
        const int columns = q.raw().record().count();
        rows = 0;
        while (q.next()) {
            for (int column = 0; column < columns; ++column)
                benchmark::DoNotOptimize(q.value(column));
            ++rows;
        }
    }
    state.counters["rows"] = rows;
}

// The detail list's fill: the lines with their marks, handed to its model.
void detailListFill(benchmark::State& state)
{
    db::Database& db = fixture().database.db();
    approval::ui::DetailLinesModel model;
    // The reader returns more than the lines, and the model takes its lines member. The whole read
    // is timed, including what is not handed over.
    for (auto _ : state)
        model.setLines(approval::ReadDetailLines(db, detailLines()).lines);
    state.counters["rows"] = model.lineCount();
}

} // namespace

// The fixed count of five replaces the library's own choice of iterations and keeps the run short.
// Benchmarks run in the order registered here, so in a full run this one triggers the fill of the
// fixture, outside its timed loop.
BENCHMARK(bareQuery)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(bareQueryList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(listFill)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(detailBareQuery)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(detailListFill)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
