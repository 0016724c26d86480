// P1: the save of a new job of 100 samples x 30 leaf lines (25 item lines and one group line of 5
// members per sample, one ISO mark per line, numbered samples with pending bookings) against bare
// prepared inserts of the same rows and the same booking updates in one transaction.
// P2: the load of that job against one select of its lines and group items read to the end.

#include "Benchmarks.h"
#include "LaboratoryParts.h"
#include "statements/StatementCounter.h"

#include "db/Query.h"
#include "db/Transaction.h"
#include "registration/JobStore.h"

#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <map>

namespace pelmora::bench {

namespace {

// Measures the save and the load of one large job, each beside a floor of plain SQL on the same
// database. registerJobBenchmarks only registers four closures; the library calls them later. All
// four share one JobParts per engine, kept by partsOf, whose counters hand out fresh sample
// numbers so that a save does not meet numbers used before. Each save first books its numbers and
// then builds the request from the same first number. The loads read the job that saveJob left in
// savedBatchNo and savedJobId, or have savedJob store one first.
constexpr int kSamples = 100;
constexpr int kItemLines = 25;
constexpr int kGroupMembers = 5;
constexpr int kSaveIterations = 10;

// A job of the benchmark: the laboratory's parts, read once, and the numbers handed out so far.
struct JobParts : LaboratoryParts {
    // One run of saveJob takes 11 blocks of 100 numbers, ten timed and one counted: 90000 to
    // 91099. The floor has its own range so that the two do not collide; from 80000 it can store
    // 100 jobs before it reaches 90000.
    int nextSampleNumber = 90000; // sample IDs of the saves: yy-90000 on
    int nextFloorNumber = 80000;  // of the floor's rows: yy-80000 on
    int nextFloorBatch = 1;       // the floor's batch numbers 99/00001 on
    QString savedBatchNo;         // the last job saved by JobStore::save
    qint64 savedJobId = 0;
};

JobParts readParts(db::Database& db)
{
    JobParts parts;
    // Assigns only the base part, so the counters and the saved job keep the defaults given in
    // JobParts.
    static_cast<LaboratoryParts&>(parts) = readLaboratoryParts(db, kItemLines, kGroupMembers);
    return parts;
}

QString sampleNo(const JobParts& parts, int number)
{
    // Pads to at least five digits: 90000 gives the year part followed by "-90000", and 7 would
    // give "-00007". bookSamples and buildJob both call this, which is what makes a booking and
    // its sample carry the same text.
    return parts.yearPart + QStringLiteral("-%1").arg(number, 5, 10, QLatin1Char('0'));
}

// Books the sample IDs ahead, as the booking window leaves them: pending, of kind L.
void bookSamples(db::Database& db, const JobParts& parts, int firstNumber)
{
    db::Transaction transaction(db);
    db::Query book(
        db,
        QStringLiteral(
            "INSERT INTO booking (system_date, staff_id, sample_no, type, status) VALUES (:at, :staff, :sample, 'L', 'P')"));
    // Date and staff are bound once and stay bound; the loop replaces only the sample number
    // before each exec.
    book.bind(QStringLiteral(":at"), QDateTime(parts.receiveDate, QTime(8, 0)))
        .bind(QStringLiteral(":staff"), parts.receptionist);
    for (int s = 0; s < kSamples; ++s)
        book.bind(QStringLiteral(":sample"), sampleNo(parts, firstNumber + s)).exec();
    // The bookings are committed in a transaction of their own before the save starts, so that the
    // save finds them pending and floorSave can open its own transaction on the same connection.
    transaction.commit();
}

// Needs the same firstNumber as the bookSamples call before it, or the save would find no bookings
// for its samples. With full parts the job comes to 2,600 lines (26 x 100), 500 group members and
// 3,100 ISO marks.
registration::JobSaveRequest buildJob(const JobParts& parts, int firstNumber)
{
    registration::JobSaveRequest request = newJobRequest(parts);
    for (int s = 0; s < kSamples; ++s) {
        registration::SampleRecord sample =
            sampleWithItemLines(parts, QStringLiteral("Benchmark sample %1").arg(s + 1));
        sample.SampleNo = sampleNo(parts, firstNumber + s);
        workflow::TestLineRecord group;
        group.Flag = QStringLiteral("g");
        group.ItemId = parts.group;
        group.PirceGroupType = QStringLiteral("Y");
        // The group's price equals the sum of its members: 5 x 400 = 2000.
        group.Amount = 2000;
        group.Status = QStringLiteral("SE");
        group.IdIso = {parts.isoMark};
        for (qint64 member : parts.members) {
            workflow::TestDetailRecord detail;
            detail.ItemMaintanceId = member;
            detail.Amount = 400;
            detail.Status = QStringLiteral("SE");
            detail.IdIso = {parts.isoMark};
            group.Details << detail;
        }
        sample.Lines << group;
        request.samples << sample;
    }
    return request;
}

// The same rows as the save writes, by bare prepared statements, inside the caller's transaction.
void writeFloorRows(db::Database& db, const registration::JobSaveRequest& request, const QString& batchNo)
{
    // An SQL expression, not a value: it is put into the statement texts through %1 and evaluated
    // by the database, so it cannot be bound as a parameter.
    const QString now = db.dialect().nowExpression();
    db::Query header(
        db,
        QStringLiteral(
            "INSERT INTO sample_regis (system_staff, system_date, status, regis_flag, batch_no, receive_date, receive_by, currency_id,"
            " flag_urgent, vat, discount, description) VALUES (:staff, %1, 'SE', 'L', :batch, :received, :staff, 1, 'R', 7, 0, '') RETURNING id")
            .arg(now));
    // The one :staff value fills both system_staff and receive_by, which agrees with the request
    // because newJobRequest sets both to the receptionist. The returned id links every line to the
    // job, so the header has to go first.
    const qint64 jobId = header.bind(QStringLiteral(":staff"), request.staffId)
                             .bind(QStringLiteral(":batch"), batchNo)
                             .bind(QStringLiteral(":received"), request.header.ReceiveDate)
                             .scalar()
                             ->toLongLong();
    db::Query line(
        db,
        QStringLiteral(
            "INSERT INTO sample_regis_group (system_staff, system_date, sample_regis_id, sample_id, sample_no, sample_description,"
            " commodity_id, first_chemist, item_maintance_id, group_item_maintance_id, PirceGroupType, amount, status, order_no,"
            " method_id, analysts_staff, scope) VALUES (:staff, %1, :job, :type, :sample, :description, :commodity, :chemist, :item,"
            " :group, :price_type, :amount, :status, :order_no, :method, :analyst, :scope) RETURNING id")
            .arg(now));
    db::Query detail(
        db,
        QStringLiteral(
            "INSERT INTO sample_regis_detail (system_staff, system_date, sample_regis_group_id, item_maintance_id, amount, status,"
            " order_no, scope, mdl_default, loq_default, u_value_default) VALUES (:staff, %1, :line, :item, :amount, :status, :order_no,"
            " :scope, 0, 0, 0) RETURNING id")
            .arg(now));
    db::Query lineMark(
        db, QStringLiteral("INSERT INTO iso_sample (iso_master_id, sample_regis_group_id) VALUES (:mark, :row)"));
    db::Query detailMark(
        db, QStringLiteral("INSERT INTO iso_sample (iso_master_id, sample_regis_detail_id) VALUES (:mark, :row)"));
    db::Query booking(db, QStringLiteral("UPDATE booking SET status = 'F' WHERE sample_no = :sample AND type = 'L'"));
    // Values that hold for the whole job are bound once here; the loops below rebind only what
    // changes per sample, per line or per member. Each statement is thus prepared once and run
    // many times.
    line.bind(QStringLiteral(":staff"), request.staffId)
        .bind(QStringLiteral(":job"), jobId)
        .bind(QStringLiteral(":scope"), request.isoScope);
    detail.bind(QStringLiteral(":staff"), request.staffId).bind(QStringLiteral(":scope"), request.isoScope);
    for (const registration::SampleRecord& sample : request.samples) {
        line.bind(QStringLiteral(":type"), sample.SampleId)
            .bind(QStringLiteral(":sample"), *sample.SampleNo)
            .bind(QStringLiteral(":description"), sample.SampleDescription)
            .bind(QStringLiteral(":commodity"), sample.CommodityId)
            .bind(QStringLiteral(":chemist"), sample.FirstChemistId);
        int order = 0;
        for (const workflow::TestLineRecord& l : sample.Lines) {
            const bool single = l.IsSingleItem();
            // Exactly one of the two columns is filled from ItemId and the other is null:
            // item_maintance_id for a single item, group_item_maintance_id for a group. Both are
            // bound on every turn, since a value left from the line before would otherwise stay.
            line.bind(QStringLiteral(":item"), single ? QVariant(l.ItemId) : QVariant())
                .bind(QStringLiteral(":group"), single ? QVariant() : QVariant(l.ItemId))
                .bind(QStringLiteral(":price_type"), single ? QStringLiteral("Y") : l.PirceGroupType)
                .bind(QStringLiteral(":amount"), l.Amount)
                .bind(QStringLiteral(":status"), l.Status)
                .bind(QStringLiteral(":order_no"), ++order)
                .bind(QStringLiteral(":method"), l.MethodId)
                .bind(QStringLiteral(":analyst"), l.AnalystsStaff);
            line.exec();
            // The INSERT returns one row with the new id; next() must step onto it before it can
            // be read. The id is kept because the marks and members below refer to it.
            line.next();
            const qint64 lineId = line.int64(0);
            for (qint64 mark : l.IdIso)
                lineMark.bind(QStringLiteral(":mark"), mark).bind(QStringLiteral(":row"), lineId).exec();
            int memberOrder = 0;
            // Runs only for the group line, as sampleWithItemLines gives its lines no details.
            for (const workflow::TestDetailRecord& d : l.Details) {
                detail.bind(QStringLiteral(":line"), lineId)
                    .bind(QStringLiteral(":item"), d.ItemMaintanceId)
                    .bind(QStringLiteral(":amount"), d.Amount)
                    .bind(QStringLiteral(":status"), d.Status)
                    .bind(QStringLiteral(":order_no"), ++memberOrder);
                detail.exec();
                detail.next();
                const qint64 detailId = detail.int64(0);
                for (qint64 mark : d.IdIso)
                    detailMark.bind(QStringLiteral(":mark"), mark).bind(QStringLiteral(":row"), detailId).exec();
            }
        }
        // Closes the pending booking that bookSamples made for this number, one UPDATE per sample
        // and so 100 per job.
        booking.bind(QStringLiteral(":sample"), *sample.SampleNo).exec();
    }
    // Touches none of the rows from bookSamples, because those have a sample number.
    db::execute(
        db,
        QStringLiteral("UPDATE booking SET status = 'F' WHERE type = 'L' AND batch_no = :batch AND sample_no IS NULL"),
        {{QStringLiteral(":batch"), batchNo}});
}

// The floor of the save: its rows in one transaction, committed once their statements have ended.
void floorSave(db::Database& db, const registration::JobSaveRequest& request, const QString& batchNo)
{
    db::Transaction transaction(db);
    // Keep this a call of its own: its Query objects are destroyed on return, so no statement with
    // a RETURNING row still open is alive at the commit.
    writeFloorRows(db, request, batchNo);
    transaction.commit();
}

JobParts& partsOf(BenchEngine& engine)
{
    // Lives as long as the process, so numbers go on counting from one benchmark to the next.
    // References handed out stay valid when another engine is added, because std::map does not
    // move its entries.
    static std::map<QString, JobParts> byEngine;
    const auto found = byEngine.find(engine.name);
    // Looks first and reads the parts only for a new name; a bare emplace would run the queries of
    // readParts on every call.
    return found != byEngine.end() ? found->second : byEngine.emplace(engine.name, readParts(*engine.db)).first->second;
}

void saveJob(benchmark::State& state, BenchEngine& engine)
{
    db::Database& db = *engine.db;
    JobParts& parts = partsOf(engine);
    registration::JobStore store(db);
    for (auto _ : state) {
        // Booking and building stay off the clock, so that only store.save is timed.
        state.PauseTiming();
        bookSamples(db, parts, parts.nextSampleNumber);
        const registration::JobSaveRequest request = buildJob(parts, parts.nextSampleNumber);
        // Moves on only after both the booking and the request have used the number.
        parts.nextSampleNumber += kSamples;
        state.ResumeTiming();
        const registration::JobSaveOutcome outcome = store.save(request);
        state.PauseTiming();
        parts.savedBatchNo = outcome.batchNo;
        parts.savedJobId = outcome.jobId.value_or(0);
        state.ResumeTiming();
    }
    // One more save, untimed, counting what it sends.
    bookSamples(db, parts, parts.nextSampleNumber);
    const registration::JobSaveRequest request = buildJob(parts, parts.nextSampleNumber);
    parts.nextSampleNumber += kSamples;
    // Created after the booking, so its inserts are not counted as statements of the save.
    StatementCounter counter(db);
    const registration::JobSaveOutcome outcome = store.save(request);
    state.counters["statements"] = double(counter.finish());
    parts.savedBatchNo = outcome.batchNo;
    parts.savedJobId = outcome.jobId.value_or(0);
}

void saveFloor(benchmark::State& state, BenchEngine& engine)
{
    db::Database& db = *engine.db;
    JobParts& parts = partsOf(engine);
    for (auto _ : state) {
        state.PauseTiming();
        bookSamples(db, parts, parts.nextFloorNumber);
        const registration::JobSaveRequest request = buildJob(parts, parts.nextFloorNumber);
        parts.nextFloorNumber += kSamples;
        // The counter gives 99/00001, then 99/00002 and so on. The floor leaves savedBatchNo
        // alone, so the loads read a job stored by JobStore.
        const QString batchNo = QStringLiteral("99/%1").arg(parts.nextFloorBatch++, 5, 10, QLatin1Char('0'));
        state.ResumeTiming();
        floorSave(db, request, batchNo);
    }
}

// The job that the load reads: the last one saved, or one saved now.
const JobParts& savedJob(BenchEngine& engine)
{
    JobParts& parts = partsOf(engine);
    // Still empty when no save benchmark ran before, for instance when a filter picks only the
    // loads.
    if (parts.savedBatchNo.isEmpty()) {
        bookSamples(*engine.db, parts, parts.nextSampleNumber);
        const registration::JobSaveOutcome outcome =
            registration::JobStore(*engine.db).save(buildJob(parts, parts.nextSampleNumber));
        parts.nextSampleNumber += kSamples;
        parts.savedBatchNo = outcome.batchNo;
        parts.savedJobId = outcome.jobId.value_or(0);
    }
    return parts;
}

void loadJob(benchmark::State& state, BenchEngine& engine)
{
    // Called before the timed loop, so a save that may be needed here does not count as load time.
    const JobParts& parts = savedJob(engine);
    registration::JobStore store(*engine.db);
    qsizetype samples = 0;
    for (auto _ : state) {
        const std::optional<registration::RegisteredJob> job = store.load(QStringLiteral("L"), parts.savedBatchNo);
        // Zero if no job was found, which then shows in the "samples" counter.
        samples = job ? job->samples.size() : 0;
        benchmark::DoNotOptimize(samples);
    }
    StatementCounter counter(*engine.db);
    store.load(QStringLiteral("L"), parts.savedBatchNo);
    state.counters["statements"] = double(counter.finish());
    state.counters["samples"] = double(samples);
}

void loadFloor(benchmark::State& state, BenchEngine& engine)
{
    const JobParts& parts = savedJob(engine);
    // The left join keeps item lines, which have no details, as one row each, while the group line
    // gives one row per member: 25 + 5 = 30 rows per sample, 3,000 for the job.
    db::Query lines(
        *engine.db,
        QStringLiteral(
            "SELECT g.*, d.* FROM sample_regis_group g LEFT JOIN sample_regis_detail d ON d.sample_regis_group_id = g.id"
            " WHERE g.sample_regis_id = :job ORDER BY g.id, d.id"));
    lines.bind(QStringLiteral(":job"), parts.savedJobId);
    for (auto _ : state) {
        lines.exec();
        const int columns = lines.raw().record().count();
        qint64 read = 0;
        while (lines.next()) {
            // Fetches every column of every row, so the floor pays for reading the values and not
            // just for stepping through the rows.
            for (int c = 0; c < columns; ++c)
                read += lines.value(c).isValid() ? 1 : 0;
        }
        benchmark::DoNotOptimize(read);
    }
}

} // namespace

// The closures keep a pointer to the engine, which must therefore outlive the benchmark run.
void registerJobBenchmarks(BenchEngine& engine)
{
    const std::string name = engine.name.toStdString();
    BenchEngine* e = &engine;
    // Each turn adds a job to the database, so the save and its floor have the same fixed number
    // of turns. Real time is used because waiting for the database would not show in CPU time.
    benchmark::RegisterBenchmark(("P1 save/" + name).c_str(), [e](benchmark::State& s) { saveJob(s, *e); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kSaveIterations)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("P1 floor/" + name).c_str(), [e](benchmark::State& s) { saveFloor(s, *e); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kSaveIterations)
        ->UseRealTime();
    // Registered after the saves, so in a full run it finds their last job. Loading changes
    // nothing, so the library may choose the number of turns.
    benchmark::RegisterBenchmark(("P2 load/" + name).c_str(), [e](benchmark::State& s) { loadJob(s, *e); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("P2 floor/" + name).c_str(), [e](benchmark::State& s) { loadFloor(s, *e); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace pelmora::bench
