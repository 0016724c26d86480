/*
 * Tests the saving of jobs through JobStore against a test database, and the checks on samples
 * that work on plain records. A database test prepares bookings or stored jobs, builds a
 * JobSaveRequest from newJob or from a loaded job, saves it and reads the tables back by SQL.
 * Bookings start with status P and turn to F when a save uses them. Row counts and booking states
 * therefore show both what a save wrote and that a refused or failed one changed nothing.
 */
#include "StoredJobs.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "registration/JobSave.h"
#include "registration/JobSaveChecks.h"
#include "registration/JobStore.h"
#include "statements/StatementCounter.h"
#include "support/TestDatabase.h"

#include <functional>

using namespace pelmora;
using namespace pelmora::registration;
using namespace pelmora::registration::test;

namespace {

// A stored line as the update test reads it back.
struct Row {
    QString status;
    QString result;
    double amount;
    QString reference;
    QString scope;
    QDate approved;
    qint64 approver;
    // Compares every field, the amount exactly; the whole numbers used in the test are held
    // exactly by a double.
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this function through the namespace of Row, so the two must stay together. A
// failed comparison then prints a row as text, such as SE||650|Lot 1|Out Scope|2015-06-18|3.
void PrintTo(const Row& r, std::ostream* os)
{
    const QString text = QStringList{r.status,
                                     r.result,
                                     QString::number(r.amount),
                                     r.reference,
                                     r.scope,
                                     r.approved.toString(Qt::ISODate),
                                     QString::number(r.approver)}
                             .join('|');
    *os << text.toStdString();
}

// Fixture for the tests that need a database. Its member jobs supplies the ids of staff, sample
// types and items that the helpers put into their records.
class JobSaveTest : public pelmora::test::DbTest {
protected:
    // A new job of the kind received on 12-06-2015 (fiscal year code 62), without stored ids.
    JobSaveRequest newJob(const QString& kind, const QString& batchNo, QList<SampleRecord> samples)
    {
        JobSaveRequest request;
        request.header = jobs.header(batchNo, kind);
        request.header.SystemStaff.reset();
        request.header.SystemDate.reset();
        request.samples = std::move(samples);
        request.isoScope = "In Scope";
        request.staffId = jobs.somchai;
        return request;
    }
    JobSaveRequest newJob(const QString& kind, const QString& batchNo)
    {
        return newJob(kind, batchNo, {simpleSample("62-00001")});
    }

    // One item line and one group line of two items, all with the same status, so a sample makes
    // four rows: two lines and two group items. The group line has its own amount of 650, which is
    // not the sum of its items, 300 + 400 = 700.
    SampleRecord simpleSample(const std::optional<QString>& sampleNo, const QString& status = "SE")
    {
        return jobs.sample(sampleNo, jobs.riceType, "Lot 1",
                           {jobs.item(jobs.moisture, 0, 100, status),
                            jobs.heavyMetalsLine({jobs.groupItem(jobs.lead, 0, 300, status),
                                                  jobs.groupItem(jobs.cadmium, 0, 400, status)},
                                                 650, status)});
    }

    // Adds an open booking. Without a sample ID, sample_no is stored as NULL and the row books the
    // batch number itself; with one, it books that sample ID.
    void book(const QString& kind, const QString& batchNo, qint64 staff, const QString& sampleNo = {})
    {
        db::execute(
            db(),
            "INSERT INTO booking (system_date, staff_id, batch_no, sample_no, type, status) VALUES ('2015-06-01', :staff, :batch, :sample, :kind, 'P')",
            {{":staff", staff},
             {":batch", batchNo},
             {":sample", sampleNo.isEmpty() ? QVariant() : QVariant(sampleNo)},
             {":kind", kind}});
    }

    // Reads only the first column of each row. Queries that need several values join them in SQL
    // with ||, where one NULL would make the whole text NULL, hence their coalesce calls on
    // columns that can be empty.
    QStringList column(const QString& sql)
    {
        db::Query q(db(), sql);
        q.exec();
        QStringList values;
        while (q.next())
            values << q.text(0);
        return values;
    }

    // Adds up jobs, lines, group items and marks, the four tables a job is spread over. Bookings
    // are not counted, so tests check them separately.
    qint64 rowsOfAllJobs()
    {
        return count("SELECT (SELECT count(*) FROM sample_regis) + (SELECT count(*) FROM sample_regis_group)"
                     " + (SELECT count(*) FROM sample_regis_detail) + (SELECT count(*) FROM iso_sample)");
    }

    StoredJobs jobs{db()};
};

} // namespace

TEST_F(JobSaveTest, ANewJobIsStoredWholeAndLoadsBackAsEntered)
{
    SampleRecord first = simpleSample("62-00001");
    // An apostrophe ends a text literal in SQL, so these values come back whole only if they are
    // bound or escaped.
    first.SampleDescription = "O'Brien's rice";
    first.LabIden = "L'1";
    first.Lines[0].MethodCode = "ICP'01";
    // The 0 is not a mark: only the two real ones are expected after loading.
    first.Lines[0].IdIso = {jobs.markA, jobs.markB, 0};
    first.Lines[0].MatrixMrlId.reset();
    first.Lines[1].Details[1].MrlValue = 0.05;
    first.Lines[1].Details[1].MatrixMrlId = 4;
    SampleRecord unnumbered = simpleSample(std::nullopt);
    unnumbered.CustomerReference = "Lot 2";
    // Drops the group line. Together with the first sample the job then has three lines and two
    // group items, the counts expected for the default limits below.
    unnumbered.Lines.removeLast();
    book("L", "62/00003", jobs.somchai);

    // The third sample is empty and is not stored, which is why only two come back.
    const JobSaveOutcome outcome = JobStore(db()).save(newJob("L", "62/00003", {first, unnumbered, SampleRecord{}}));
    ASSERT_EQ(outcome.result, JobSaveResult::Saved);
    EXPECT_EQ(outcome.batchNo, "62/00003");

    const std::optional<RegisteredJob> job = JobStore(db()).load("L", "62/00003");
    ASSERT_TRUE(job);
    EXPECT_EQ(job->header.Id, outcome.jobId);
    EXPECT_EQ(job->header.Status, "SE");
    EXPECT_EQ(job->header.CustomerCert, "Thai Rice Export Co.");
    EXPECT_EQ(job->header.Discount, 2.5);
    ASSERT_EQ(job->samples.size(), 2);
    // The sample without a number is loaded ahead of the numbered one, although it was entered
    // second.
    const SampleRecord& unnumberedBack = job->samples[0];
    const SampleRecord& firstBack = job->samples[1];
    EXPECT_EQ(unnumberedBack.SampleNoShown(), "N/A");
    EXPECT_EQ(firstBack.SampleDescription, "O'Brien's rice");
    EXPECT_EQ(firstBack.LabIden, "L'1");
    ASSERT_EQ(firstBack.Lines.size(), 2);
    // The group line keeps its own number 0 and comes first.
    const workflow::TestLineRecord& moisture = firstBack.Lines[1];
    EXPECT_EQ(moisture.MethodCode, "ICP'01");
    EXPECT_EQ(moisture.OrderNo, 1);
    // Entered as A, B and loaded as B, A: the order of marks on a line does not follow the order
    // of entry.
    EXPECT_EQ(moisture.IdIso, (QList<qint64>{jobs.markB, jobs.markA}));
    EXPECT_EQ(moisture.Scope, "In Scope");
    EXPECT_FALSE(moisture.MatrixMrlId);
    const workflow::TestLineRecord& group = firstBack.Lines[0];
    ASSERT_EQ(group.Details.size(), 2);
    // Numbers run on through the sample: Moisture took 1, so the two items of the group take 2 and
    // 3.
    EXPECT_EQ(group.Details[0].OrderNo, 2);
    EXPECT_EQ(group.Details[1].OrderNo, 3);
    EXPECT_EQ(group.Details[1].MrlValue, 0.05);
    EXPECT_EQ(group.Details[1].MatrixMrlId, 4);
    // Default limits left empty: NULL on a line, 0 on a group item.
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis_group WHERE mdl_default IS NULL"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis_detail WHERE mdl_default = 0"), 2);
    EXPECT_EQ(column("SELECT status FROM booking"), QStringList{"F"});
    // The save has closed the transaction it worked in.
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(JobSaveTest, ALargeNewJobIsWrittenByMultiRowStatements)
{
    // 120 numbered samples of an item line and a group line of two items, every row with two marks;
    // a second job brings one sample ID again.
    QList<SampleRecord> samples;
    for (int n = 1; n <= 120; ++n) {
        SampleRecord sample = simpleSample(QStringLiteral("62-%1").arg(n, 5, 10, QLatin1Char('0')));
        for (workflow::TestLineRecord& line : sample.Lines) {
            line.IdIso = {jobs.markA, jobs.markB};
            for (workflow::TestDetailRecord& detail : line.Details)
                detail.IdIso = {jobs.markB, jobs.markA};
        }
        samples << sample;
        // Each sample ID gets a booking without a batch number. With the one for the batch itself,
        // 121 bookings must end up as used.
        book("L", QString(), jobs.somchai, sample.SampleNoShown());
    }
    book("L", "62/00003", jobs.somchai);
    const qint64 before = rowsOfAllJobs();
    // Created after the bookings and finished before the load, so it counts the statements of the
    // save alone.
    pelmora::bench::StatementCounter counter(db());
    const JobSaveOutcome outcome = JobStore(db()).save(newJob("L", "62/00003", samples));
    const long statements = counter.finish();
    ASSERT_EQ(outcome.result, JobSaveResult::Saved);
    const qint64 written = rowsOfAllJobs() - before;
    // One job row, 120 samples of four rows (480) and two marks on each of those (960) make 1441.
    EXPECT_EQ(written, 1 + 120 * 4 + 120 * 4 * 2);
    // For 1441 rows the limit is 1441 / 50 + 20 = 28 + 20 = 48 statements. Writing row by row
    // would need 1441, so a fall back to single inserts fails here.
    EXPECT_LE(statements, written / 50 + 20) << written << " rows";

    // Every row has its own values and marks, in the order entered.
    const std::optional<RegisteredJob> job = JobStore(db()).load("L", "62/00003");
    ASSERT_TRUE(job);
    ASSERT_EQ(job->samples.size(), 120);
    EXPECT_EQ(job->samples[119].SampleNoShown(), "62-00120");
    const workflow::TestLineRecord& group = job->samples[119].Lines[0];
    ASSERT_EQ(group.Details.size(), 2);
    EXPECT_EQ(group.Details[1].Amount, 400);
    EXPECT_EQ(group.Details[1].IdIso, (QList<qint64>{jobs.markB, jobs.markA}));
    EXPECT_EQ(count("SELECT count(*) FROM booking WHERE status = 'F'"), 121);
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis_group WHERE first_chemist IS NULL AND sample_regis_id = "
                    + QString::number(*outcome.jobId)),
              0);
}

TEST_F(JobSaveTest, TheBatchNumberOfANewJobFollowsTheBookingRules)
{
    const qint64 other = jobs.malee;
    jobs.storeSimpleJob("62/00005", "L", "62-00090");
    jobs.storeSimpleJob("62/00006", "I", "62-00091");
    book("L", "62/00004", other);
    book("L", "62/00004", jobs.somchai, "62-00300"); // sample IDs booked for another user's batch
    book("I", "62/00007", jobs.somchai);
    book("L", "62/00008", jobs.somchai);
    // The cases share one database and run in order, so a number saved by one is taken for those
    // after it. The last one leaves the number empty: 62/00005 to 62/00008 are stored by then and
    // 62/00009 comes next. The same number was refused when it was typed in, as nobody had booked
    // it.
    const struct {
        const char* kind;
        const char* typed;
        JobSaveResult result;
        const char* saved;
    } cases[] = {
        {"L", "62/00004", JobSaveResult::BatchNotBooked,
         nullptr}, // another user's booking, though own sample IDs are booked for it
        {"L", "62/00006", JobSaveResult::BatchTaken, nullptr},     // a JBI job has it
        {"L", "62/00009", JobSaveResult::BatchNotBooked, nullptr}, // nobody's
        {"I", "62/00006", JobSaveResult::BatchExists, nullptr},    // a JBI job has it
        {"I", "62/00005", JobSaveResult::Saved, "62/00005"},       // only a JBL job has it
        {"I", "62/00007", JobSaveResult::Saved, "62/00007"},       // own booking of the kind
        {"L", "62/00008", JobSaveResult::Saved, "62/00008"},       // own booking
        {"L", "", JobSaveResult::Saved, "62/00009"},               // the next of the year, past bookings
    };
    int sample = 10;
    for (const auto& c : cases) {
        // Every case gets a sample ID of its own, from 62-00011 upwards, so that no result can
        // come from a repeated ID.
        const JobSaveOutcome outcome = JobStore(db()).save(
            newJob(c.kind, c.typed, {simpleSample(QStringLiteral("62-%1").arg(++sample, 5, 10, QChar('0')))}));
        EXPECT_EQ(outcome.result, c.result) << c.kind << c.typed;
        if (c.saved)
            EXPECT_EQ(outcome.batchNo, c.saved) << c.kind << c.typed;
        else
            EXPECT_FALSE(outcome.jobId) << c.kind << c.typed;
    }
    // Only the bookings of saved jobs are used up. Both rows for 62/00004 stay open because that
    // save was refused.
    EXPECT_EQ(column("SELECT type || batch_no || status FROM booking ORDER BY type, batch_no"),
              (QStringList{"I62/00007F", "L62/00004P", "L62/00004P", "L62/00008F"}));
}

TEST_F(JobSaveTest, TheSavedSampleIdsAreUsedWhicheverSeriesBookedThem)
{
    // Sample IDs are one series for both kinds: a JBL job may take one booked in the JBI window.
    book("L", "62/00003", jobs.somchai);
    book("L", "62/00003", jobs.somchai, "62-00001");
    book("I", QString(), jobs.somchai, "62-00002");
    book("I", QString(), jobs.somchai, "62-00003"); // booked, not taken by the job
    SampleRecord second = simpleSample("62-00002");
    second.CustomerReference = "Lot 2";

    ASSERT_EQ(JobStore(db()).save(newJob("L", "62/00003", {simpleSample("62-00001"), second})).result,
              JobSaveResult::Saved);
    // The "-" row is the booking of the batch number. The JBI booking of 62-00002 is used up by a
    // JBL job, as the kind does not count for sample IDs.
    EXPECT_EQ(
        column(
            "SELECT type || ':' || coalesce(sample_no, '-') || ':' || status FROM booking ORDER BY type, coalesce(sample_no, '')"),
        (QStringList{"I:62-00002:F", "I:62-00003:P", "L:-:F", "L:62-00001:F"}));
}

TEST_F(JobSaveTest, TwoConnectionsSavingNewJobsGetTheirOwnNumbers)
{
    const std::unique_ptr<db::Database> other = database().openAnotherConnection();
    // The saves run one after the other, not at the same moment: the second connection must see
    // the number that the first has committed. An empty batch number asks for the next free one
    // and needs no booking.
    const JobSaveOutcome firstSaved = JobStore(db()).save(newJob("L", ""));
    const JobSaveOutcome secondSaved = JobStore(*other).save(newJob("L", "", {simpleSample("62-00002")}));
    EXPECT_EQ(firstSaved.batchNo, "62/00001");
    EXPECT_EQ(secondSaved.batchNo, "62/00002");
}

TEST_F(JobSaveTest, AStoredJobUpdatesItsLinesAndKeepsWhatWorkHasWrittenOnThem)
{
    jobs.storeSimpleJob("62/00001", "L", "62-00001");
    RegisteredJob job = *JobStore(db()).load("L", "62/00001");
    // The job was loaded before these updates, so the copy that goes into the request still has
    // the old status, result and approval. A save that wrote all loaded fields back would wipe out
    // this work.
    db::execute(
        db(),
        "UPDATE sample_regis_group SET status = 'A', result = '12', last_approve_date = '2015-06-20', last_approve_by = :by"
        " WHERE item_maintance_id IS NOT NULL",
        {{":by", jobs.malee}});
    // The group line is stamped two days earlier and by another person. That makes it visible
    // whether the new line takes date and approver from the same row.
    db::execute(
        db(),
        "UPDATE sample_regis_group SET last_approve_date = '2015-06-18', last_approve_by = :by WHERE group_item_maintance_id IS NOT NULL",
        {{":by", jobs.somchai}});
    db::execute(db(), "UPDATE sample_regis_detail SET status = 'F'");

    JobSaveRequest request;
    request.header = job.header;
    request.header.BatchNo = "62/09999"; // a JBL job keeps its loaded number
    request.loadedBatchNo = "62/00001";
    request.samples = job.samples;
    request.samples[0].CustomerReference = "Lot 1 (re-sealed)";
    // Lines as loaded: the group line (its own number 0) first, then Moisture.
    request.samples[0].Lines[1].Status = "SE"; // not written for a stored line
    request.samples[0].Lines[1].Amount = 120;
    // A line without a stored id in a stored job: it is inserted while the other two are updated.
    request.samples[0].Lines.append(jobs.item(jobs.lead, 0, 300, "P"));
    request.isoScope = "Out Scope";
    request.staffId = jobs.malee;
    const JobSaveOutcome outcome = JobStore(db()).save(request);
    ASSERT_EQ(outcome.result, JobSaveResult::Saved);

    db::Query header(db(), "SELECT batch_no, update_staff, status FROM sample_regis");
    header.exec();
    ASSERT_TRUE(header.next());
    EXPECT_EQ(header.text(0), "62/00001");
    EXPECT_EQ(header.int64(1), jobs.malee);
    EXPECT_EQ(header.text(2).trimmed(), "P");

    // Ordering by id gives the order of insertion: Moisture, the group line, then the new line.
    // The loaded job lists the group line first, so Moisture is Lines[1] in the request but the
    // first row here.
    db::Query lines(db(), "SELECT status, result, amount, customer_reference, scope, last_approve_date, last_approve_by"
                          " FROM sample_regis_group ORDER BY id");
    lines.exec();
    QList<Row> rows;
    while (lines.next())
        rows.append({lines.text(0).trimmed(), lines.text(1), lines.real(2), lines.text(3), lines.text(4), lines.date(5),
                     lines.int64(6)});
    // Amount, reference and scope are taken from the request, as in Moisture's 120. Status, result
    // and approval of stored lines stay as they were: Moisture keeps A although the request says
    // SE.
    const QString reference = "Lot 1 (re-sealed)";
    // The new line takes the date and the approver of the latest stamped row together.
    EXPECT_EQ(rows, (QList<Row>{{"A", "12", 120, reference, "Out Scope", QDate(2015, 6, 20), jobs.malee},
                                {"SE", "", 650, reference, "Out Scope", QDate(2015, 6, 18), jobs.somchai},
                                {"P", "", 300, reference, "Out Scope", QDate(2015, 6, 20), jobs.malee}}));
    EXPECT_EQ(column("SELECT DISTINCT sample_status FROM sample_regis_group"), QStringList{"P"});
}

TEST_F(JobSaveTest, OnlyNewPendingLinesOfTheApprovedOnEntryTypeAreStoredApproved)
{
    // The item type is what sets this item apart from Moisture, which is also entered as P below
    // but stays P.
    const qint64 service = jobs.catalogue.addItem(
        {.name = "Sampling", .price = 50, .methodId = jobs.icp, .staffId = jobs.malee, .itemTypeId = 23});
    SampleRecord sample = simpleSample("62-00001", "P");
    workflow::TestLineRecord pending = jobs.item(service, 0, 50, "P");
    workflow::TestLineRecord entered = jobs.item(service, 0, 50, "SE");
    // The braces copy the old first line, Moisture, before the assignment replaces the list, so
    // reading it here is well defined.
    sample.Lines = {pending, entered, sample.Lines[0]};
    ASSERT_EQ(JobStore(db()).save(newJob("L", "", {sample})).result, JobSaveResult::Saved);
    // Only the first line meets both conditions, type and status: it becomes A with "-" as result
    // and unit and gets a result date. The same item entered as SE and the Moisture line keep
    // their status and stay without a result.
    EXPECT_EQ(
        column("SELECT status || ':' || coalesce(result, '') || ':' || coalesce(unit, '') || ':'"
               " || CASE WHEN result_date IS NULL THEN 'none' ELSE 'dated' END FROM sample_regis_group ORDER BY id"),
        (QStringList{"A:-:-:dated", "SE:::none", "P:::none"}));
}

TEST_F(JobSaveTest, AFailureAfterTheLinesLeavesNoTraceAndTheNextSaveInsertsOnce)
{
    book("L", "62/00001", jobs.somchai);
    book("L", "62/00001", jobs.somchai, "62-00001");
    JobSaveRequest request = newJob("L", "62/00001");
    // A stored line that is gone by now: its update finds no row after the others were written.
    workflow::TestLineRecord gone = jobs.item(jobs.lead, 0, 300);
    gone.Id = 999999;
    request.samples[0].Lines.append(gone);
    const qint64 before = rowsOfAllJobs();

    // The exception must undo the job, the lines already written and the use of the bookings
    // together, which the row count and the status P below confirm.
    EXPECT_THROW(JobStore(db()).save(request), db::DbError);
    EXPECT_EQ(rowsOfAllJobs(), before);
    EXPECT_EQ(column("SELECT DISTINCT status FROM booking"), QStringList{"P"});
    EXPECT_EQ(db().transactionDepth(), 0);
    // The request still has no id after the failure, so the second try inserts a new job. With an
    // id it would be taken for a stored job.
    EXPECT_FALSE(request.header.Id);

    request.samples[0].Lines.removeLast();
    ASSERT_EQ(JobStore(db()).save(request).result, JobSaveResult::Saved);
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis"), 1);
    // One sample has two lines, so a count of 2 shows that nothing of the first try was left over.
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis_group"), 2);
    EXPECT_EQ(column("SELECT DISTINCT status FROM booking"), QStringList{"F"});
}

TEST_F(JobSaveTest, AJobThatAnotherUserDeletedIsNotSaved)
{
    jobs.storeSimpleJob("62/00001", "L", "62-00001");
    RegisteredJob job = *JobStore(db()).load("L", "62/00001");
    // Rows that refer to others go first: marks, group items and lines before the job they belong
    // to.
    db::execute(db(), "DELETE FROM iso_sample");
    db::execute(db(), "DELETE FROM sample_regis_detail");
    db::execute(db(), "DELETE FROM sample_regis_group");
    db::execute(db(), "DELETE FROM sample_regis");
    // The header still has the id it was loaded with, so the save looks for a stored job. Finding
    // none, it reports JobGone instead of writing the lines without a job or adding the job again.
    JobSaveRequest request{job.header, "62/00001", job.samples, "In Scope", jobs.somchai};
    EXPECT_EQ(JobStore(db()).save(request).result, JobSaveResult::JobGone);
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis_group"), 0);
}

TEST_F(JobSaveTest, AStoredJbiJobMayNotTakeTheNumberOfAnother)
{
    jobs.storeSimpleJob("62/00001", "I", "62-00001");
    jobs.storeSimpleJob("62/00002", "I", "62-00002");
    RegisteredJob job = *JobStore(db()).load("I", "62/00002");
    JobSaveRequest request{job.header, "62/00002", job.samples, "In Scope", jobs.somchai};
    // The request now differs from its loadedBatchNo, and the new number belongs to the other JBI
    // job.
    request.header.BatchNo = "62/00001";
    EXPECT_EQ(JobStore(db()).save(request).result, JobSaveResult::BatchExists);
    // No job has this number and no booking exists for it, yet the stored JBI job may take it. A
    // stored JBL job keeps its loaded number instead, whatever the request says.
    request.header.BatchNo = "62/00003";
    EXPECT_EQ(JobStore(db()).save(request).result, JobSaveResult::Saved);
    EXPECT_EQ(column("SELECT batch_no FROM sample_regis ORDER BY batch_no"), (QStringList{"62/00001", "62/00003"}));
}

TEST_F(JobSaveTest, TheScopeQuestionIsDueOnlyForAStoredJobWithMarksUnderAnotherScope)
{
    SampleRecord marked = simpleSample("62-00001");
    marked.Lines[0].IdIso = {jobs.markA};
    const qint64 withMarks = *JobStore(db()).save(newJob("L", "", {marked})).jobId;
    const qint64 withoutMarks = *JobStore(db()).save(newJob("L", "", {simpleSample("62-00002")})).jobId;
    // The returned text is the scope of this row. A job with marks gets it when asked with a
    // different scope, and gets nothing when the two are the same.
    db::execute(db(), "INSERT INTO iso_spoce (scope, create_date, staff_id) VALUES ('Out Scope', '2015-06-01', 1)");

    EXPECT_EQ(ScopeQuestionDue(db(), withMarks, "In Scope"), "Out Scope");
    EXPECT_FALSE(ScopeQuestionDue(db(), withMarks, "Out Scope"));
    EXPECT_FALSE(ScopeQuestionDue(db(), withoutMarks, "In Scope"));
    // A job without an id is not stored yet, so there is nothing to ask about.
    EXPECT_FALSE(ScopeQuestionDue(db(), std::nullopt, "In Scope"));
}

TEST(JobSaveChecks, DuplicateSamplesAreTheSameTypeDescriptionAndReferenceExactly)
{
    const auto sample = [](qint64 type, const QString& description, const QString& reference, const char* no) {
        SampleRecord s;
        s.SampleId = type;
        s.SampleDescription = description;
        s.CustomerReference = reference;
        s.SampleNo = QString::fromLatin1(no);
        return s;
    };
    // The numbers differ here and the samples still count as duplicates: the sample number takes
    // no part in the comparison.
    EXPECT_TRUE(HasDuplicateSample({sample(1, "Rice", "Lot 1", "62-00001"), sample(1, "Rice", "Lot 1", "N/A")}));
    // This pair and the next two differ in one point each: upper and lower case, a trailing space,
    // and the sample type. Each is enough to make the samples distinct.
    EXPECT_FALSE(HasDuplicateSample({sample(1, "Rice", "Lot 1", ""), sample(1, "rice", "Lot 1", "")}));
    EXPECT_FALSE(HasDuplicateSample({sample(1, "Rice", "Lot 1", ""), sample(1, "Rice ", "Lot 1", "")}));
    EXPECT_FALSE(HasDuplicateSample({sample(1, "Rice", "Lot 1", ""), sample(2, "Rice", "Lot 1", "")}));
    EXPECT_FALSE(HasDuplicateSample({sample(1, "Rice", "Lot 1", "")}));
}

TEST(JobSaveChecks, RenumberingCountsLeafLinesPerSampleAndGroupLinesKeepTheirNumber)
{
    workflow::TestLineRecord a;
    workflow::TestLineRecord g;
    // A number the count would not give, so an overwritten group line would show.
    g.OrderNo = 7;
    g.Details = {workflow::TestDetailRecord{}, workflow::TestDetailRecord{}, workflow::TestDetailRecord{}};
    workflow::TestLineRecord b;
    SampleRecord sample;
    sample.Lines = {a, g, b};
    QList<SampleRecord> samples{sample, sample};
    RenumberOrderNo(samples);
    for (const SampleRecord& s : samples) {
        const QList<workflow::TestLineRecord>& l = s.Lines;
        EXPECT_EQ((QList<int>{l[0].OrderNo, l[1].OrderNo, l[1].Details[0].OrderNo, l[1].Details[1].OrderNo,
                              l[1].Details[2].OrderNo, l[2].OrderNo}),
                  (QList<int>{1, 7, 2, 3, 4, 5}));
    }
}

TEST(JobSaveChecks, ANewLeafWithoutAnalystOrMethodOrASampleWithoutFirstChemistIsNamed)
{
    workflow::TestLineRecord line;
    line.Flag = "i";
    line.Name = "Lead";
    line.AnalystsStaff = 1;
    line.MethodId = 2;
    SampleRecord sample;
    sample.FirstChemistId = 3;
    sample.Lines = {line};
    // The empty first sample has no first chemist either, but it is passed over. It still counts
    // in the position, so the messages below speak of sample 2.
    EXPECT_FALSE(FindMissingLineId({SampleRecord{}, sample}));

    QList<SampleRecord> samples{SampleRecord{}, sample};
    samples[1].Lines[0].MethodId.reset();
    EXPECT_EQ(MissingLineIdText(*FindMissingLineId(samples)),
              "Sample 2, analysis \"Lead\" has no method; please choose one before saving.");
    samples[1].Lines[0].Id = 10; // a stored line is not inserted again
    EXPECT_FALSE(FindMissingLineId(samples));
    // The line is stored by now and no longer checked, but the sample's first chemist is still
    // required.
    samples[1].FirstChemistId.reset();
    EXPECT_EQ(MissingLineIdText(*FindMissingLineId(samples)),
              "Sample 2 has no first chemist; please choose one before saving.");
}

TEST_F(JobSaveTest, ValuesThatNoEngineKeepsAsGivenAreRefusedBeforeAnythingIsWritten)
{
    book("L", "62/00001", jobs.somchai);
    // Each change spoils one field of a request that could otherwise be saved. QDate does not roll
    // over: 31-02-2026 gives an invalid date, not 3 March, and so does 29-02-2015, as 2015 is not
    // a leap year. A VAT of 1000 has four digits where three are allowed.
    const struct {
        const char* what;
        std::function<void(JobSaveRequest&)> change;
        const char* reason;
    } cases[] = {
        {"a due date of 31-02-2026", [](JobSaveRequest& r) { r.header.DueDate = QDate(2026, 2, 31); },
         "Due date  is invalid format date "},
        {"an invoice date of 29-02-2015", [](JobSaveRequest& r) { r.header.InvDate = QDate(2015, 2, 29); },
         "Invoice date  is invalid format date "},
        {"a line amount of 1e308", [](JobSaveRequest& r) { r.samples[0].Lines[0].Amount = 1e308; },
         "The amount can have at most 10 digits before the decimal point."},
        {"a VAT of 1000 percent", [](JobSaveRequest& r) { r.header.Vat = 1000; },
         "The VAT can have at most 3 digits before the decimal point."},
        {"a NUL in the job's remark",
         [](JobSaveRequest& r) { r.header.Remarks = QStringLiteral("urgent") + QChar(u'\0'); },
         "A text may not contain the NUL character (code 0)."},
    };
    const qint64 before = rowsOfAllJobs();
    for (const auto& c : cases) {
        JobSaveRequest request = newJob("L", "62/00001");
        c.change(request);
        try {
            JobStore(db()).save(request);
            // Reached only if the save did not throw, so a value that is wrongly accepted fails
            // the test.
            ADD_FAILURE() << c.what << " was saved";
        } catch (const db::DbError& error) {
            EXPECT_EQ(error.driverText(), c.reason) << c.what;
        }
    }
    EXPECT_EQ(rowsOfAllJobs(), before);
    // The booking is still open after five refusals, which the save below needs to use the same
    // batch number.
    EXPECT_EQ(column("SELECT status FROM booking"), QStringList{"P"});

    // Half a cent is rounded away from zero, the same on both engines.
    JobSaveRequest request = newJob("L", "62/00001");
    // Rounding to two decimals turns 0.005 into 0.01, the value expected below; cutting it off
    // would store 0.
    request.samples[0].Lines[0].Amount = 0.005;
    ASSERT_EQ(JobStore(db()).save(request).result, JobSaveResult::Saved);
    EXPECT_EQ(db::Query(db(), QStringLiteral("SELECT amount FROM sample_regis_group WHERE item_maintance_id = %1")
                                  .arg(jobs.moisture))
                  .scalar()
                  ->toDouble(),
              0.01);
}
