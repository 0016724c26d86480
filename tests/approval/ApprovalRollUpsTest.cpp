/*
 * Checks the functions that carry a status from detail lines up to their group line, from lines up
 * to their job, and from a job down to its lines. Each test stores a small tree of jobs, lines and
 * details, calls the functions directly on the database and reads the status columns back. Jobs
 * are in sample_regis, group and item lines together in sample_regis_group, and details in
 * sample_regis_detail. Starting statuses are mostly chosen so that a row left alone can be told
 * from one that was written.
 */
#include "approval/ApprovalRollUps.h"
#include "db/Query.h"
#include "support/TestDatabase.h"
#include "support/WorkflowJobs.h"

#include <gtest/gtest.h>

namespace pelmora::approval {
namespace {

class ApprovalRollUpsTest : public pelmora::test::DbTest {
protected:
    // The table name goes into the SQL text because a name cannot be bound as a parameter, so pass
    // only fixed names. The row has to exist, since the result is dereferenced without a check.
    QString statusOf(const char* table, qint64 id)
    {
        db::Query q(db(), QStringLiteral("SELECT status FROM %1 WHERE id = :id").arg(QLatin1String(table)));
        q.bind(QStringLiteral(":id"), id);
        return q.scalar()->toString().trimmed();
    }
    // Serves item lines as well as group lines, as both are rows of sample_regis_group.
    QString group(qint64 id) { return statusOf("sample_regis_group", id); }
    QString detail(qint64 id) { return statusOf("sample_regis_detail", id); }
    QString job(qint64 id) { return statusOf("sample_regis", id); }

    // A group line of a new job with detail lines in the given statuses.
    qint64 groupWith(const QStringList& detailStatuses, const QString& groupStatus = QStringLiteral("RE"))
    {
        // Each call raises the counter, so a test can ask for several groups without repeating a
        // job number: the first is 73/00001, the second 73/00002.
        const qint64 groupLine =
            jobs.addGroupLine(jobs.addJob(QStringLiteral("73/00%1").arg(++m_jobs, 3, 10, QLatin1Char('0'))),
                              QStringLiteral("73-001"), groupStatus);
        for (const QString& status : detailStatuses)
            jobs.addDetailLine(groupLine, status);
        return groupLine;
    }

    pelmora::test::WorkflowJobs jobs{db()};
    int m_jobs = 0;
};

using RollUp = void (*)(db::Database&, const QList<qint64>&, const QString&);

// One roll-up over one set of details. The function pointer lets a single test body serve both
// variants, and name becomes part of the test's name, so it has to be unique and made of letters
// and digits.
struct GroupCase {
    const char* name;
    RollUp rollUp;
    QStringList details;
    const char* code;
    const char* expected;
};

class GroupRollUpCases : public ApprovalRollUpsTest, public ::testing::WithParamInterface<GroupCase> {};

// The group line starts at RE, the default of groupWith(), so an expected RE means that the
// roll-up wrote nothing.
TEST_P(GroupRollUpCases, SetsTheGroupLineOnlyWhenEveryDetailLineIsInTheSet)
{
    const GroupCase& c = GetParam();
    const qint64 line = groupWith(c.details);
    c.rollUp(db(), {line}, QString::fromLatin1(c.code));
    EXPECT_EQ(group(line), QString::fromLatin1(c.expected));
}

// For the code AR, details in AR, A and FA all count, while a single RE holds the group back. A
// cancelled detail blocks the plain variant, so {A, C} stays at RE, but not the other one, which
// takes {A, C, FA} to A. For FA a detail in A is not enough. The empty lists matter because "no
// detail fails" is also true of no details at all, and that must not approve a group.
INSTANTIATE_TEST_SUITE_P(
    Sets, GroupRollUpCases,
    ::testing::Values(
        GroupCase{"AllApprovedResult", RollUpGroupStatus, {"AR", "A", "FA"}, "AR", "AR"},
        GroupCase{"OneStillEntered", RollUpGroupStatus, {"AR", "RE"}, "AR", "RE"},
        GroupCase{"ACancelledDetailBlocks", RollUpGroupStatus, {"A", "C"}, "A", "RE"},
        GroupCase{"NoDetailLineWritesNothing", RollUpGroupStatus, {}, "A", "RE"},
        GroupCase{"CancelledCountsAsDone", RollUpGroupStatusIgnoringCancelled, {"A", "C", "FA"}, "A", "A"},
        GroupCase{"ApprovedIsNotFinalApproved", RollUpGroupStatusIgnoringCancelled, {"A", "C"}, "FA", "RE"},
        GroupCase{"IgnoringCancelledOverNoLines", RollUpGroupStatusIgnoringCancelled, {}, "FA", "RE"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first group has only cancelled details, the second a cancelled and a live one, the third
// none. The first call shows each of these cases, and the second shows the job following once its
// last open line is cancelled.
TEST_F(ApprovalRollUpsTest, CancelledGroupLinesSumTheirLiveAmountAndCancelTheirJobWhenAllAreCancelled)
{
    const qint64 jobId = jobs.addJob(QStringLiteral("73/00101"), QStringLiteral("P"));
    const qint64 cancelled = jobs.addGroupLine(jobId, QStringLiteral("73-00101"), QStringLiteral("RE"));
    const qint64 live = jobs.addGroupLine(jobId, QStringLiteral("73-00101"), QStringLiteral("RE"));
    const qint64 empty = jobs.addGroupLine(jobId, QStringLiteral("73-00101"), QStringLiteral("RE"));
    // None of the sums below comes to 99, so a 0 or a 7 found later was written by the call and
    // not left over.
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET amount = 99"));
    struct Detail {
        qint64 groupLine;
        const char* status;
        int amount;
    };
    for (const Detail& d :
         {Detail{cancelled, "C", 5}, Detail{cancelled, "C", 6}, Detail{live, "C", 5}, Detail{live, "A", 7}}) {
        const qint64 detailLine = jobs.addDetailLine(d.groupLine, QString::fromLatin1(d.status));
        db::execute(db(), QStringLiteral("UPDATE sample_regis_detail SET amount = :amount WHERE id = :id"),
                    {{":amount", d.amount}, {":id", detailLine}});
    }

    CancelGroupWhenAllCancelled(db(), {cancelled, live, empty});
    EXPECT_EQ(group(cancelled), QStringLiteral("C"));
    EXPECT_EQ(group(live), QStringLiteral("RE"));
    // Having no details does not count as having all of them cancelled.
    EXPECT_EQ(group(empty), QStringLiteral("RE"));
    // These are the group whose 5 and 6 are both cancelled and the group without details.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE amount = 0")), 2);
    // The live group: its cancelled 5 is left out and the 7 remains.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE amount = 7")), 1);
    EXPECT_EQ(job(jobId), QStringLiteral("P")) << "two test lines of the job are not cancelled";

    // Cancels the remaining live detail. The group without details has to be set to C by hand,
    // because the roll-up does not cancel such a line and it would hold the job back.
    db::execute(db(), QStringLiteral("UPDATE sample_regis_detail SET status = 'C'"));
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET status = 'C' WHERE id = :id"), {{":id", empty}});
    // Only the live group is passed, yet the job is cancelled too, as its other two lines are in C
    // by now.
    CancelGroupWhenAllCancelled(db(), {live});
    EXPECT_EQ(group(live), QStringLiteral("C"));
    EXPECT_EQ(job(jobId), QStringLiteral("C"));
}

// The code goes to the job's item lines, group lines and details, while cancelled lines, lines of
// other jobs and the job row itself keep their status.
TEST_F(ApprovalRollUpsTest, AWholeJobTakesTheCodeExceptItsCancelledLines)
{
    // The job starts in C, a status different from the code, so a write to the job row would show.
    const qint64 jobId = jobs.addJob(QStringLiteral("73/00102"), QStringLiteral("C"));
    const qint64 item = jobs.addItemLine(jobId, QStringLiteral("73-00102"), QStringLiteral("A"));
    const qint64 cancelledItem = jobs.addItemLine(jobId, QStringLiteral("73-00102"), QStringLiteral("C"));
    const qint64 groupLine = jobs.addGroupLine(jobId, QStringLiteral("73-00103"), QStringLiteral("P"));
    const qint64 detailLine = jobs.addDetailLine(groupLine, QStringLiteral("P"));
    // CA here and C on the item line above: both codes have to be spared as cancelled.
    const qint64 cancelledDetail = jobs.addDetailLine(groupLine, QStringLiteral("CA"));
    const qint64 otherJobLine =
        jobs.addItemLine(jobs.addJob(QStringLiteral("73/00103")), QStringLiteral("73-00104"), QStringLiteral("A"));

    SetJobLinesStatus(db(), jobId, QStringLiteral("RJ"));
    EXPECT_EQ(group(item), QStringLiteral("RJ"));
    EXPECT_EQ(group(groupLine), QStringLiteral("RJ"));
    EXPECT_EQ(detail(detailLine), QStringLiteral("RJ"));
    EXPECT_EQ(group(cancelledItem), QStringLiteral("C"));
    EXPECT_EQ(detail(cancelledDetail), QStringLiteral("CA"));
    EXPECT_EQ(group(otherJobLine), QStringLiteral("A"));
    EXPECT_EQ(job(jobId), QStringLiteral("C")) << "the job row is the caller's";
    // The two are the item line and the group line that took RJ. The cancelled item and the other
    // job's line get no process date.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE process_date IS NOT NULL")), 2);
}

// A job described by the statuses of its lines. An empty detailLines means that no group line is
// created either.
struct JobCase {
    const char* name;
    QStringList itemLines;
    QStringList detailLines;
    const char* code;
    const char* expected;
};

class JobRollUpCases : public ApprovalRollUpsTest, public ::testing::WithParamInterface<JobCase> {};

TEST_P(JobRollUpCases, SetsTheJobWhenEveryLeafLinePasses)
{
    const JobCase& c = GetParam();
    // The job starts at SE, so an expected SE means that it was left alone.
    const qint64 jobId = jobs.addJob(QStringLiteral("73/00110"), QStringLiteral("SE"));
    for (const QString& status : c.itemLines)
        jobs.addItemLine(jobId, QStringLiteral("73-00110"), status);
    // Without this condition the case with no lines would still store a group line. The group line
    // stays at SE whatever its details hold, which is how the GroupLineItselfIsNoLeafLine case
    // shows that only the details below it are counted.
    if (!c.detailLines.isEmpty()) {
        const qint64 groupLine = jobs.addGroupLine(jobId, QStringLiteral("73-00111"), QStringLiteral("SE"));
        for (const QString& status : c.detailLines)
            jobs.addDetailLine(groupLine, status);
    }
    SetJobStatusWhenAll(db(), {jobId}, QString::fromLatin1(c.code), LineWindow::Recent);
    EXPECT_EQ(job(jobId), QString::fromLatin1(c.expected));
}

// For the code P, lines in P and A pass and one in SE blocks. For A, the statuses A, F, FA, C and
// CA pass, and AR blocks. A job without lines is left alone, and so is any job when the code is
// FA, even though its only line is in A.
INSTANTIATE_TEST_SUITE_P(Lines, JobRollUpCases,
                         ::testing::Values(JobCase{"NoLineEnteredAnyMore", {"P", "A"}, {"P"}, "P", "P"},
                                           JobCase{"ADetailLineStillEntered", {"P"}, {"SE"}, "P", "SE"},
                                           JobCase{"AllDone", {"A", "F", "C"}, {"FA", "CA"}, "A", "A"},
                                           JobCase{"OneApprovedResultOnly", {"A"}, {"AR"}, "A", "SE"},
                                           JobCase{"GroupLineItselfIsNoLeafLine", {}, {"A"}, "A", "A"},
                                           JobCase{"NoLineWritesNothing", {}, {}, "A", "SE"},
                                           JobCase{"AnyOtherCodeDoesNothing", {"A"}, {}, "FA", "SE"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same job gives two answers: the older SE line counts over the whole table but not within the
// recent window.
TEST_F(ApprovalRollUpsTest, TheScreensJobRollUpCountsOnlyLinesOfTheRecentWindow)
{
    const qint64 jobId = jobs.addJob(QStringLiteral("73/00120"), QStringLiteral("SE"));
    jobs.addItemLine(jobId, QStringLiteral("73-00120"), QStringLiteral("SE"));
    const qint64 recent = jobs.addItemLine(jobId, QStringLiteral("73-00120"), QStringLiteral("P"));
    // The window now begins at the second line, which leaves the SE line stored before it outside.
    jobs.setWindowStart(recent);

    // The whole-table call comes first because it has to leave the job at SE; the recent call then
    // has a change to show.
    SetJobStatusWhenAll(db(), {jobId}, QStringLiteral("P"), LineWindow::Whole);
    EXPECT_EQ(job(jobId), QStringLiteral("SE"));
    SetJobStatusWhenAll(db(), {jobId}, QStringLiteral("P"), LineWindow::Recent);
    EXPECT_EQ(job(jobId), QStringLiteral("P"));

    const qint64 oldOnly = jobs.addJob(QStringLiteral("73/00121"), QStringLiteral("SE"));
    // Moves the start of the window far above the ids of a small test database, so the line added
    // next is not counted although its status A would pass.
    db::execute(db(), QStringLiteral("UPDATE company_version SET sg_filter_2y = 1000000"));
    jobs.addItemLine(oldOnly, QStringLiteral("73-00121"), QStringLiteral("A"));
    SetJobStatusWhenAll(db(), {oldOnly}, QStringLiteral("A"), LineWindow::Recent);
    EXPECT_EQ(job(oldOnly), QStringLiteral("SE")) << "no counted line: nothing written";
}

TEST_F(ApprovalRollUpsTest, TheJobRollUpByRole)
{
    struct Case {
        const char* role;
        QStringList lines;
        const char* expected;
    };
    // LM and SSD reach A when each line is approved, final approved or cancelled, and one AR line
    // sends the job to P. AsstGM reaches FA, but only without a line in plain A: {FA, C} gives FA
    // and {A, FA} gives P. SM and the unknown code XYZ get P even when the only line is in A.
    const Case cases[] = {
        {"LM", {"A", "F", "CA"}, "A"}, {"SSD", {"FA", "C"}, "A"},    {"LM", {"A", "AR"}, "P"},
        {"AsstGM", {"FA", "C"}, "FA"}, {"AsstGM", {"A", "FA"}, "P"}, {"SM", {"A"}, "P"},
        {"XYZ", {"A"}, "P"},
    };
    // The seven cases use the job numbers 73/00130 to 73/00136, so no two of them share a job.
    int batch = 130;
    for (const Case& c : cases) {
        const qint64 jobId = jobs.addJob(QStringLiteral("73/00%1").arg(batch++), QStringLiteral("P"));
        for (const QString& status : c.lines)
            jobs.addItemLine(jobId, QStringLiteral("73-001"), status);
        SetJobStatusWhenAllByRole(db(), {jobId}, pelmora::common::Role::fromStored(QString::fromLatin1(c.role)));
        EXPECT_EQ(job(jobId), QString::fromLatin1(c.expected)) << c.role << " " << c.lines.join(',').toStdString();
    }
}

// These functions take ids of test lines, not of jobs, and find the job from them.
TEST_F(ApprovalRollUpsTest, TheJobOfTestLinesByTheirOwnStatuses)
{
    const qint64 jobId = jobs.addJob(QStringLiteral("73/00140"), QStringLiteral("P"));
    const qint64 first = jobs.addItemLine(jobId, QStringLiteral("73-00140"), QStringLiteral("FA"));
    const qint64 second = jobs.addGroupLine(jobId, QStringLiteral("73-00140"), QStringLiteral("A"));

    // Only the FA line is passed, yet the job stays at P: its other line, in A, is looked at too
    // and is not final approved.
    SetJobStatusWhenAllTestLines(db(), {first}, QStringLiteral("FA"));
    EXPECT_EQ(job(jobId), QStringLiteral("P"));
    // For the code A both lines pass, since FA counts as approved as well.
    SetJobStatusWhenAllTestLines(db(), {first, second}, QStringLiteral("A"));
    EXPECT_EQ(job(jobId), QStringLiteral("A"));

    CancelJobWhenAllCancelled(db(), {first});
    EXPECT_EQ(job(jobId), QStringLiteral("A"));
    // Cancels both lines. The next call passes just the first and still cancels the job, because
    // no line of it is left open.
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET status = 'C'"));
    CancelJobWhenAllCancelled(db(), {first});
    EXPECT_EQ(job(jobId), QStringLiteral("C"));
}

// Each call starts from the id of a detail line and changes what stands above it. The first two
// write only the group line, RR or RM, and the third also sends the job back to P.
TEST_F(ApprovalRollUpsTest, AReworkedDetailLineSendsItsGroupLineBack)
{
    const qint64 jobId = jobs.addJob(QStringLiteral("73/00150"), QStringLiteral("A"));
    const qint64 groupLine = jobs.addGroupLine(jobId, QStringLiteral("73-00150"), QStringLiteral("A"));
    const qint64 detailLine = jobs.addDetailLine(groupLine, QStringLiteral("A"));

    ReworkParentGroup(db(), {detailLine});
    EXPECT_EQ(group(groupLine), QStringLiteral("RR"));
    ReworkParentGroupByManager(db(), {detailLine});
    EXPECT_EQ(group(groupLine), QStringLiteral("RM"));
    // Checked before the third call, to show that the first two leave the job alone.
    EXPECT_EQ(job(jobId), QStringLiteral("A"));
    ReworkParentGroupAndJob(db(), {detailLine});
    EXPECT_EQ(job(jobId), QStringLiteral("P"));
    EXPECT_EQ(detail(detailLine), QStringLiteral("A")) << "the detail line is the caller's";
}

} // namespace
} // namespace pelmora::approval
