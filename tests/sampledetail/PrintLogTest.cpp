/*
 * Runs PrintLog and JbiUpdate against a test database and checks what they leave in the tables. A
 * case lays down a job with lines of chosen statuses, calls logCertificatePrint or
 * finishApprovedLines, and then reads the line, sample and job statuses back with plain SQL, so
 * the check does not rest on the code under test. Both calls move approved lines to F and let the
 * sample and the job follow; a logged print also writes a log row and a date stamp. The second
 * fixture inherits the helpers of the first.
 */
#include "support/WorkflowJobs.h"

#include "db/DbError.h"
#include "db/Migrations.h"
#include "db/Query.h"
#include "sampledetail/JbiUpdate.h"
#include "sampledetail/PrintLog.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <barrier>
#include <mutex>
#include <thread>

using namespace pelmora::sampledetail;

namespace pelmora::test {

namespace {

// A line of a case: an item line, or a detail line under a group line of the status given.
struct Line {
    const char* status;
    bool detail = false;
    // Read for a detail line alone. With the default, {"A", true} yields two rows: a group line in
    // A and the detail line in A under it.
    const char* groupStatus = "A";
};

// Staff id 7 is what the log row must carry as print_by; the role is one that may print as well as
// finish without a certificate.
const SampleDetailUser kCertificateClerk{7, pelmora::common::Role::Certificate};

} // namespace

class PrintLogTest : public DbTest {
protected:
    // Gives a detail line a group line of its own, so one entry becomes two rows. The entries A,
    // E, C, {A, detail}, {C, detail} thus store five item and group rows (A, E, C, A, A) and two
    // detail rows (A, C), seven statuses in lineStatuses().
    void addLines(qint64 jobId, const QString& sampleNo, const QList<Line>& lines)
    {
        int order = 0;
        for (const Line& line : lines) {
            if (line.detail)
                jobs.addDetailLine(jobs.addGroupLine(jobId, sampleNo, QString::fromLatin1(line.groupStatus)),
                                   QString::fromLatin1(line.status));
            else
                jobs.addItemLine(jobId, sampleNo, QString::fromLatin1(line.status), ++order);
        }
    }

    // The statuses of the sample's lines of the job (item and group lines, then detail lines, each by id).
    QStringList lineStatuses(qint64 jobId, const QString& sampleNo)
    {
        // Ids from two tables cannot be compared, so part has to sort before id to keep the detail
        // lines last.
        db::Query q(
            db(),
            QStringLiteral(
                "SELECT status FROM (SELECT 0 AS part, sg.id AS id, sg.status AS status FROM sample_regis_group sg"
                "  WHERE sg.sample_regis_id = :job AND sg.sample_no = :sample"
                " UNION ALL SELECT 1, sd.id, sd.status FROM sample_regis_detail sd JOIN sample_regis_group sg ON sg.id = sd.sample_regis_group_id"
                "  WHERE sg.sample_regis_id = :job AND sg.sample_no = :sample) lines ORDER BY part, id"));
        q.bind(":job", jobId).bind(":sample", sampleNo).exec();
        QStringList statuses;
        while (q.next())
            statuses << q.text(0);
        return statuses;
    }

    // When scalar() has no value the text NULL comes back, so a missing value cannot pass for an
    // empty string in a comparison.
    QString value(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values)
    {
        db::Query q(db(), sql);
        for (const auto& [name, bound] : values)
            q.bind(name, bound);
        const std::optional<QVariant> v = q.scalar();
        return v ? v->toString() : QStringLiteral("NULL");
    }

    QString jobStatus(qint64 jobId)
    {
        return value(QStringLiteral("SELECT status FROM sample_regis WHERE id = :id"), {{":id", jobId}});
    }
    // Reduces the lines of a sample to one text with min(). A missing status enters as the text
    // NULL, so a sample that was not rolled up yet reads as NULL.
    QString sampleStatus(qint64 jobId, const QString& sampleNo)
    {
        return value(
            QStringLiteral(
                "SELECT min(coalesce(sample_status, 'NULL')) FROM sample_regis_group WHERE sample_regis_id = :job AND sample_no = :s"),
            {{":job", jobId}, {":s", sampleNo}});
    }
    // Counts by sample number without the job, so a test that wants the rows of one job needs
    // sample numbers no other job uses.
    qint64 logRows(const QString& sampleNo)
    {
        return value(QStringLiteral("SELECT count(*) FROM sample_print_cer WHERE sample_no = :s"), {{":s", sampleNo}})
            .toLongLong();
    }
    // An invalid QDateTime stands for a sample without a stamp, which lets isValid() answer
    // whether the print was dated.
    QDateTime printDate(const QString& sampleNo)
    {
        db::Query q(db(), QStringLiteral("SELECT print_date FROM date_entry WHERE sample_no = :s"));
        q.bind(":s", sampleNo);
        const std::optional<QVariant> stamp = q.scalar();
        return stamp ? db::Query::toDateTime(*stamp) : QDateTime();
    }

    // Counts up before formatting: the first call gives 63/00001, the next 63/00002. The counter
    // starts anew for each test, as the framework builds a fresh fixture object.
    QString nextBatch() { return QStringLiteral("63/%1").arg(++m_batch, 5, 10, QLatin1Char('0')); }

    WorkflowJobs jobs{db()};
    PrintLog log{db(), kCertificateClerk};

private:
    int m_batch = 0;
};

// A print is refused as a whole: with {A, P} the P line keeps even the A line from moving, and no
// sample status, log row or stamp appears. When it goes through, cancelled lines stay C, and the
// job turns F if its other samples have no live line left open.
TEST_F(PrintLogTest, ALoggedPrintFinishesTheSampleAndTheJobOnceAllItsLiveLinesAre)
{
    const struct {
        const char* name;
        QList<Line> printed; // the sample printed
        QList<Line> other;   // another sample of the job
        FinishResult result;
        QStringList linesAfter; // of the printed sample: item and group lines, then detail lines
        const char* sampleAfter;
        const char* jobAfter; // the job stands in 'A' before
    } cases[] = {
        {"A and E lines end F, cancelled lines stay C",
         {{"A"}, {"E"}, {"C"}, {"A", true}, {"C", true}},
         {},
         FinishResult::Finished,
         {"F", "F", "C", "F", "F", "F", "C"},
         "F",
         "F"},
        {"a shipment's finally approved lines",
         {{"FA"}, {"FA", true}},
         {},
         FinishResult::Finished,
         {"F", "F", "F"},
         "F",
         "F"},
        {"a live detail line under a cancelled group line",
         {{"A", true, "C"}},
         {},
         FinishResult::Finished,
         {"C", "F"},
         "F",
         "F"},
        {"the first of two samples leaves the job as it was",
         {{"A"}},
         {{"A"}},
         FinishResult::Finished,
         {"F"},
         "F",
         "A"},
        {"the last of two samples finishes the job", {{"A"}}, {{"F"}}, FinishResult::Finished, {"F"}, "F", "F"},
        {"an all-cancelled sample does not hold the job back",
         {{"A"}},
         {{"C"}, {"C"}},
         FinishResult::Finished,
         {"F"},
         "F",
         "F"},
        {"a line in work refuses and writes nothing",
         {{"A"}, {"P"}},
         {},
         FinishResult::WorkOpen,
         {"A", "P"},
         "NULL",
         "A"},
        {"a detail line in work refuses",
         {{"A"}, {"RE", true}},
         {},
         FinishResult::WorkOpen,
         {"A", "A", "RE"},
         "NULL",
         "A"},
        {"a cancelled assignment is no finished work",
         {{"A"}, {"CA"}},
         {},
         FinishResult::WorkOpen,
         {"A", "CA"},
         "NULL",
         "A"},
    };
    int number = 0;
    for (const auto& c : cases) {
        const qint64 job = jobs.addJob(nextBatch(), QStringLiteral("A"));
        // Even numbers go to the printed sample, odd ones to its neighbour: the first case gets
        // 63-00002 and 63-00003. Log rows and stamps are looked up by sample number alone, so a
        // repeated number would mix up two cases.
        const QString sampleNo = QStringLiteral("63-%1").arg(++number * 2, 5, 10, QLatin1Char('0'));
        addLines(job, sampleNo, c.printed);
        addLines(job, QStringLiteral("63-%1").arg(number * 2 + 1, 5, 10, QLatin1Char('0')), c.other);

        EXPECT_EQ(log.logCertificatePrint(1, job, sampleNo), c.result) << c.name;
        EXPECT_EQ(lineStatuses(job, sampleNo), c.linesAfter) << c.name;
        EXPECT_EQ(sampleStatus(job, sampleNo), c.sampleAfter) << c.name;
        EXPECT_EQ(jobStatus(job), c.jobAfter) << c.name;
        const bool logged = c.result == FinishResult::Finished;
        EXPECT_EQ(logRows(sampleNo), logged ? 1 : 0) << c.name;
        EXPECT_EQ(printDate(sampleNo).isValid(), logged) << c.name;
    }
}

TEST_F(PrintLogTest, TheLogRowNamesTheJobTheKindTheTimeAndTheUser)
{
    const qint64 job = jobs.addJob(nextBatch(), QStringLiteral("A"));
    addLines(job, "63-00001", {{"A"}});
    ASSERT_EQ(log.logCertificatePrint(3, job, "63-00001"), FinishResult::Finished);

    // Reads the table without a condition, so the final check that no further row follows proves
    // that one print writes one row.
    db::Query q(db(), "SELECT sample_regis_id, sample_no, print_type, print_date, print_by FROM sample_print_cer");
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.int64(0), job);
    EXPECT_EQ(q.text(1), "63-00001");
    EXPECT_EQ(q.int64(2), 3);
    EXPECT_TRUE(q.dateTime(3).isValid());
    EXPECT_EQ(q.int64(4), kCertificateClerk.staffId);
    EXPECT_FALSE(q.next());
}

// On the second call the line already stands in F instead of A, and the print still succeeds: it
// logs and stamps again while F and C stay.
TEST_F(PrintLogTest, AReprintLogsAndStampsAgainAndChangesNoStatus)
{
    const qint64 job = jobs.addJob(nextBatch(), QStringLiteral("A"));
    addLines(job, "63-00001", {{"A"}, {"C"}});
    ASSERT_EQ(log.logCertificatePrint(1, job, "63-00001"), FinishResult::Finished);
    // Moves the stamp back to 2001 so that a new one can be told from the first; two prints in a
    // row could otherwise carry the same time.
    db::execute(db(), "UPDATE date_entry SET print_date = :old", {{":old", QDateTime(QDate(2001, 1, 1), QTime(8, 0))}});

    ASSERT_EQ(log.logCertificatePrint(1, job, "63-00001"), FinishResult::Finished);
    EXPECT_EQ(logRows("63-00001"), 2);
    EXPECT_GT(printDate("63-00001").date().year(), 2001);
    EXPECT_EQ(lineStatuses(job, "63-00001"), QStringList({"F", "C"}));
    EXPECT_EQ(jobStatus(job), "F");
}

// Two jobs share the sample number 63-00001. The other one holds a line in P, which would refuse
// the print if the check looked beyond the given job, so Finished already shows that lines are
// picked by job and number together.
TEST_F(PrintLogTest, ASampleNumberOfAnotherJobIsLeftAlone)
{
    const qint64 job = jobs.addJob(nextBatch(), QStringLiteral("A"));
    const qint64 otherJob = jobs.addJob(nextBatch(), QStringLiteral("A"), QStringLiteral("I"));
    addLines(job, "63-00001", {{"A"}});
    addLines(otherJob, "63-00001", {{"A"}, {"P"}});

    ASSERT_EQ(log.logCertificatePrint(1, job, "63-00001"), FinishResult::Finished);
    EXPECT_EQ(lineStatuses(job, "63-00001"), QStringList({"F"}));
    EXPECT_EQ(sampleStatus(job, "63-00001"), "F");
    EXPECT_EQ(lineStatuses(otherJob, "63-00001"), QStringList({"A", "P"}));
    EXPECT_EQ(sampleStatus(otherJob, "63-00001"), "NULL");
    EXPECT_EQ(jobStatus(otherJob), "A");
    EXPECT_EQ(log.counts(otherJob, "63-00001"), PrintCounts{});
}

// The exception comes from the last write, when lines, sample status, log row and stamp have had
// their turn. Finding them as before shows that the call is undone as a whole.
TEST_F(PrintLogTest, AFailureAfterTheLinesMovedLeavesNothingWritten)
{
    const qint64 job = jobs.addJob(nextBatch(), QStringLiteral("A"));
    addLines(job, "63-00001", {{"A"}, {"E"}});
    jobs.refuseUpdatesOf(QStringLiteral("sample_regis")); // the job's roll-up, the last write

    EXPECT_THROW(log.logCertificatePrint(1, job, "63-00001"), db::DbError);
    EXPECT_EQ(lineStatuses(job, "63-00001"), QStringList({"A", "E"}));
    EXPECT_EQ(sampleStatus(job, "63-00001"), "NULL");
    EXPECT_EQ(logRows("63-00001"), 0);
    EXPECT_FALSE(printDate("63-00001").isValid());
    EXPECT_EQ(jobStatus(job), "A");
}

// Since the cases share one job and sample, a refusal that logged something would push the count
// at the end above one. Printing and finishing without a certificate are separate rights: Chm is
// refused the latter, while Q&C is granted it and refused kind 1.
TEST_F(PrintLogTest, RolesOutsideTheRightsTableWriteNothing)
{
    const qint64 job = jobs.addJob(nextBatch(), QStringLiteral("A"));
    addLines(job, "63-00001", {{"A"}});
    const struct {
        const char* role;
        int printType;
        FinishResult result;
    } cases[] = {
        {"RC", 1, FinishResult::NotAllowed},
        {"LM", 4, FinishResult::NotAllowed},
        {"XYZ", 2, FinishResult::NotAllowed},
        {"Chm", kFinishWithoutCertificate, FinishResult::NotAllowed}, // the chemists print, they do not update
        {"Q&C", 1, FinishResult::NotAllowed},                         // and Q&C updates without printing
        {"Q&C", kFinishWithoutCertificate, FinishResult::Finished},
    };
    for (const auto& c : cases) {
        PrintLog asRole(db(), {1, pelmora::common::Role::fromStored(QString::fromLatin1(c.role))});
        EXPECT_EQ(asRole.logCertificatePrint(c.printType, job, "63-00001"), c.result) << c.role << " " << c.printType;
    }
    EXPECT_EQ(logRows("63-00001"), 1);
    EXPECT_EQ(log.logCertificatePrint(1, job + 100, "63-00001"), FinishResult::Gone);
    EXPECT_EQ(log.logCertificatePrint(1, job, ""), FinishResult::Gone);
}

// Sample 63-00001 gets four calls, of types 1, 1, 3 and kFinishWithoutCertificate. Types 1 and 3
// are counted at index 0 and 2, which gives {2, 0, 1, 0}; the fourth call adds a log row, hence
// four rows, but no count. The type 2 print of the other sample must not turn up at index 1.
TEST_F(PrintLogTest, CountsAreByKindAndLeaveTheFinishingWithoutCertificateOut)
{
    const qint64 job = jobs.addJob(nextBatch(), QStringLiteral("A"));
    addLines(job, "63-00001", {{"A"}});
    addLines(job, "63-00002", {{"A"}});
    EXPECT_EQ(log.counts(job, "63-00001"), PrintCounts{});
    for (const int printType : {1, 1, 3, kFinishWithoutCertificate})
        ASSERT_EQ(log.logCertificatePrint(printType, job, "63-00001"), FinishResult::Finished);
    ASSERT_EQ(log.logCertificatePrint(2, job, "63-00002"), FinishResult::Finished);

    EXPECT_EQ(log.counts(job, "63-00001").byKind, (std::array<qint64, 4>{2, 0, 1, 0}));
    EXPECT_EQ(log.counts(job, "63-00001").of(CertificateKind::WithLoq), 1);
    EXPECT_EQ(logRows("63-00001"), 4);
}

// Each thread finishes one of the two samples of a job. If both transactions saw the other's
// sample still open, neither would finish the job and it would stay in A, so the number of F jobs
// at the end shows whether that happened.
TEST_F(PrintLogTest, TwoUsersFinishingTheLastTwoSamplesAtOnceFinishTheJob)
{
    // SQLite in memory cannot make one writer wait for another; a database file behaves as on a site.
    QTemporaryDir folder;
    db::ConnectionSettings settings = database().settings();
    // Stays null on PostgreSQL, where the test database itself is shared. Declared after the
    // folder, it is destroyed first, so the database object is gone before its folder is removed.
    std::unique_ptr<db::Database> file;
    if (!isPostgres()) {
        settings.sqlitePath = folder.filePath(QStringLiteral("finishing.db"));
        file = std::make_unique<db::Database>(settings);
        file->open();
        db::Migrations::apply(*file);
    }
    db::Database& shared = file ? *file : db();
    std::optional<WorkflowJobs> fileJobs;
    if (file)
        fileJobs.emplace(*file);
    WorkflowJobs& sharedJobs = fileJobs ? *fileJobs : jobs;
    constexpr int kJobs = 12;
    QList<qint64> jobIds;
    for (int i = 0; i < kJobs; ++i) {
        jobIds << sharedJobs.addJob(QStringLiteral("64/%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("A"));
        for (int sample = 0; sample < 2; ++sample) {
            // Job i owns the numbers 2i and 2i + 1: job 3 gets 64-00006 and 64-00007. The threads
            // build the number with the same formula, so both places must change together.
            const QString sampleNo = QStringLiteral("64-%1").arg(i * 2 + sample, 5, 10, QLatin1Char('0'));
            sharedJobs.addItemLine(jobIds.last(), sampleNo, QStringLiteral("A"), 1);
            sharedJobs.addItemLine(jobIds.last(), sampleNo, QStringLiteral("A"), 2);
        }
    }

    // Holds both threads before each job, so the calls for its two samples start close together;
    // otherwise one thread could run ahead and the calls might not meet.
    std::barrier bothReady(2);
    QStringList failures;
    std::mutex failuresLock;
    // Opens a connection of its own in the thread, so the calls compete as two users do.
    // Exceptions are collected as text, since one that leaves a thread function ends the whole
    // program.
    auto user = [&](int sample) {
        try {
            db::Database connection(settings);
            connection.open();
            PrintLog userLog(connection, kCertificateClerk);
            for (int i = 0; i < kJobs; ++i) {
                bothReady.arrive_and_wait();
                const QString sampleNo = QStringLiteral("64-%1").arg(i * 2 + sample, 5, 10, QLatin1Char('0'));
                if (userLog.logCertificatePrint(1, jobIds.at(i), sampleNo) != FinishResult::Finished)
                    throw std::runtime_error("the print was refused");
            }
        } catch (const std::exception& e) {
            const std::lock_guard guard(failuresLock);
            failures << QString::fromUtf8(e.what());
        }
    };
    std::thread first(user, 0);
    std::thread second(user, 1);
    first.join();
    second.join();
    ASSERT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();

    db::Query q(shared, "SELECT count(*) FROM sample_regis WHERE status = 'F'");
    EXPECT_EQ(q.scalar()->toLongLong(), kJobs);
}

class JbiUpdateTest : public PrintLogTest {
protected:
    JbiUpdate update{db(), kCertificateClerk};
};

// The call names sample 63-00001 but covers the whole job: three rows of that sample and the
// approved line of 63-00002 move to F. The line in P keeps the second sample and the job at P.
TEST_F(JbiUpdateTest, ApprovedLinesOfTheWholeJobAreFinishedAndTheirSamplesRolledUp)
{
    // One sample fully approved, one still in work with one approved line.
    const qint64 job = jobs.addJob(nextBatch(), QStringLiteral("P"), QStringLiteral("I"));
    addLines(job, "63-00001", {{"A"}, {"A", true}});
    addLines(job, "63-00002", {{"A"}, {"P"}, {"C"}});

    const JbiUpdateOutcome outcome = update.finishApprovedLines(job, "63-00001");
    EXPECT_EQ(outcome.result, JbiUpdateOutcome::Result::Finished);
    EXPECT_EQ(outcome.lines, 4); // the item line, the group line and its detail line, one line of the second sample
    EXPECT_EQ(outcome.samples, QStringList({"63-00001", "63-00002"}));
    EXPECT_EQ(outcome.jobStatus, "P");
    EXPECT_TRUE(outcome.sampleFinished);
    EXPECT_EQ(lineStatuses(job, "63-00001"), QStringList({"F", "F", "F"}));
    EXPECT_EQ(lineStatuses(job, "63-00002"), QStringList({"F", "P", "C"}));
    EXPECT_EQ(sampleStatus(job, "63-00001"), "F");
    EXPECT_EQ(sampleStatus(job, "63-00002"), "P");
    EXPECT_EQ(jobStatus(job), "P");
    // Unlike a print, this update leaves no log row and no stamp.
    EXPECT_EQ(logRows("63-00001"), 0);
    EXPECT_FALSE(printDate("63-00001").isValid());
}

// The cancelled line does not count and the F line is finished already, so the two approved lines
// are the last open ones, and the job becomes F although the call names the second sample.
TEST_F(JbiUpdateTest, AJobWhoseLiveLinesWereAllApprovedIsFinished)
{
    const qint64 job = jobs.addJob(nextBatch(), QStringLiteral("A"), QStringLiteral("I"));
    addLines(job, "63-00001", {{"A"}, {"C"}});
    addLines(job, "63-00002", {{"A"}, {"F"}});

    const JbiUpdateOutcome outcome = update.finishApprovedLines(job, "63-00002");
    EXPECT_EQ(outcome.result, JbiUpdateOutcome::Result::Finished);
    EXPECT_EQ(outcome.jobStatus, "F");
    EXPECT_EQ(jobStatus(job), "F");
    EXPECT_EQ(sampleStatus(job, "63-00002"), "F");
}

// The update finishes approved lines only: the outcome says what became of the sample shown, and
// the job follows its lines.
TEST_F(JbiUpdateTest, TheOutcomeTellsWhetherTheSampleShownIsFinishedAndTheJobFollowsItsLines)
{
    struct Case {
        const char* name;
        QList<Line> shown;
        QList<Line> other;
        bool sampleFinished;
        // The statuses still open in the sample shown, without repeats: a group line and its
        // detail line both in FA give {FA}.
        QStringList open;
        const char* sampleStatus;
        const char* jobStatus;
    };
    // The job's status covers both samples: F beside FA gives FA, F beside RE gives P. In the last
    // case the approved line belongs to the other sample, so the call reports Finished while the
    // sample shown keeps its missing status.
    const Case cases[] = {
        {"approved and final approved", {{"A"}, {"FA"}}, {}, false, {"FA"}, "FA", "FA"},
        {"a detail line final approved", {{"A"}, {"FA", true, "FA"}}, {{"A"}}, false, {"FA"}, "FA", "FA"},
        {"a line in work", {{"A"}, {"RE"}}, {{"A"}}, false, {"RE"}, "P", "P"},
        {"all approved, cancelled kept", {{"A"}, {"C"}}, {{"FA"}}, true, {}, "F", "FA"},
        {"the shown sample has nothing approved", {{"FA"}}, {{"A"}}, false, {"FA"}, "NULL", "FA"},
    };
    // Sample numbers may repeat from case to case here, because the checks look them up together
    // with a new job.
    for (const Case& c : cases) {
        const qint64 job = jobs.addJob(nextBatch(), QStringLiteral("A"), QStringLiteral("I"));
        addLines(job, "63-00001", c.shown);
        addLines(job, "63-00002", c.other);
        const JbiUpdateOutcome outcome = update.finishApprovedLines(job, "63-00001");
        EXPECT_EQ(outcome.result, JbiUpdateOutcome::Result::Finished) << c.name;
        EXPECT_EQ(outcome.sampleFinished, c.sampleFinished) << c.name;
        EXPECT_EQ(outcome.sampleOpenStatuses, c.open) << c.name;
        EXPECT_EQ(sampleStatus(job, "63-00001"), c.sampleStatus) << c.name;
        EXPECT_EQ(outcome.jobStatus, c.jobStatus) << c.name;
        EXPECT_EQ(jobStatus(job), c.jobStatus) << c.name;
    }
}

TEST_F(JbiUpdateTest, NothingApprovedWritesNothing)
{
    const qint64 job = jobs.addJob(nextBatch(), QStringLiteral("P"), QStringLiteral("I"));
    addLines(job, "63-00001", {{"P"}, {"RE"}});

    EXPECT_EQ(update.finishApprovedLines(job, "63-00001").result, JbiUpdateOutcome::Result::NothingApproved);
    EXPECT_EQ(lineStatuses(job, "63-00001"), QStringList({"P", "RE"}));
    EXPECT_EQ(sampleStatus(job, "63-00001"), "NULL");
    EXPECT_EQ(jobStatus(job), "P");

    // The job has nothing approved, yet a chemist gets NotAllowed: the missing right takes
    // precedence over the state of the lines.
    EXPECT_EQ(JbiUpdate(db(), {1, pelmora::common::Role::Chemist}).finishApprovedLines(job, "63-00001").result,
              JbiUpdateOutcome::Result::NotAllowed);
    EXPECT_EQ(update.finishApprovedLines(job + 100, "63-00001").result, JbiUpdateOutcome::Result::Gone);
}

} // namespace pelmora::test
