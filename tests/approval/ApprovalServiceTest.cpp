/*
 * Runs the approval actions against a test database and checks what each leaves in the line
 * tables, the jobs, the milestone rows and the detection counters. A test seeds a job and its
 * lines first, because the targets it passes to the service carry their ids, then calls the
 * service and reads single columns back as text. A target also carries the status under which the
 * line was listed, and a line whose stored status has moved on since is skipped and reported by
 * sample number. One last test needs no database and checks which approval a role gets on the team
 * leader's tab.
 */
#include "approval/ApprovalService.h"
#include "ApprovalData.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "support/TestDatabase.h"
#include "support/WorkflowJobs.h"

#include <gtest/gtest.h>

namespace pelmora::approval {
namespace {

// Fixture for the tests that need the database. The staff member stored by the constructor is the
// acting user of every service built here, so its id is what the tests expect in the stamp columns
// an action writes.
class ApprovalServiceTest : public pelmora::test::DbTest {
protected:
    ApprovalServiceTest()
    {
        // Runs after both members below are initialised, so data can already be used and the id
        // replaces the initial 0.
        approver =
            data.staff(QStringLiteral("SM1"), QStringLiteral("Somchai Jaidee"), QStringLiteral("SM"), data.chemistry());
    }

    // Describes a line as a caller would have listed it, without touching the database. The status
    // is therefore a claim that may differ from the stored one, which is how the tests provoke a
    // skip. A detail line passes its group line's id; a line of sample_regis_group leaves it at 0.
    // Matrix, caution and detection are left for the test to set.
    ApprovalTarget target(qint64 lineId, bool isGroupLine, qint64 jobId, const char* sampleNo, const char* status,
                          qint64 groupLineId = 0)
    {
        ApprovalTarget line;
        line.lineId = lineId;
        line.isGroupLine = isGroupLine;
        line.groupLineId = groupLineId;
        line.jobId = jobId;
        line.sampleNo = QString::fromLatin1(sampleNo);
        line.listedStatus = QString::fromLatin1(status);
        return line;
    }

    // A column of a line, as text ("" for NULL).
    QString column(const char* table, qint64 id, const char* column)
    {
        // Only values can be bound in SQL, so the table and column names are put into the text and
        // the id alone is a parameter. The names must stay literals from the tests.
        db::Query q(
            db(), QStringLiteral("SELECT %1 FROM %2 WHERE id = :id").arg(QLatin1String(column), QLatin1String(table)));
        q.bind(QStringLiteral(":id"), id).exec();
        // A missing row gets its own marker, so a check that expects an empty column fails when
        // the row itself has disappeared.
        if (!q.next())
            return QStringLiteral("<gone>");
        // Trimming lets a blank-padded column compare equal to its bare code. It also means that
        // NULL and a column of blanks cannot be told apart here.
        return q.isNull(0) ? QString() : q.text(0).trimmed();
    }
    // Both ordinary item lines and group lines live in this table, so targets with isGroupLine set
    // are read back through here, the others through detail().
    QString item(qint64 id, const char* name) { return column("sample_regis_group", id, name); }
    QString detail(qint64 id, const char* name) { return column("sample_regis_detail", id, name); }
    QString job(qint64 id) { return column("sample_regis", id, "status"); }
    // Counts over the whole date_entry table, not per job or sample, so the expected number has to
    // cover all that the test has seeded and approved.
    qint64 milestones(const char* columnName)
    {
        return count(
            QStringLiteral("SELECT count(*) FROM date_entry WHERE %1 IS NOT NULL").arg(QLatin1String(columnName)));
    }

    // Acting as system support, whom the approval rights allow every action.
    ApprovalService service() { return ApprovalService(db(), systemSupport()); }
    ApprovalActor systemSupport() const
    {
        ApprovalActor user;
        user.staffId = approver;
        user.role = pelmora::common::Role::SystemSupport;
        return user;
    }

    // The base class is constructed before this member, which is why db() may be used in its
    // initialiser.
    test::ApprovalData data{db()};
    qint64 approver = 0;
};

// A group line moves only when no detail line is left behind. After the first approval its lines
// stand at AR and RE, so it stays at RE; the second approval makes both AR and takes the group
// line along.
TEST_F(ApprovalServiceTest, ATeamLeadersApprovalMovesTheGroupLineWithItsLastDetailLine)
{
    const qint64 jobId = data.job(QStringLiteral("73/00201"));
    const qint64 groupLine = data.groupLine(jobId, QStringLiteral("73-00201"));
    const qint64 first = data.detailLine(groupLine);
    const qint64 second = data.detailLine(groupLine);

    ApprovalRun run = service().approveResultsAsTeamLeader({target(first, false, jobId, "73-00201", "RE", groupLine)});
    EXPECT_EQ(run.changed, 1);
    EXPECT_EQ(detail(first, "status"), QStringLiteral("AR"));
    EXPECT_EQ(detail(first, "approve_result_by"), QString::number(approver));
    EXPECT_NE(detail(first, "approve_result_date"), QString());
    // The team leader's step writes its own stamp and must leave the managers' stamps empty.
    EXPECT_EQ(detail(first, "section_manager_approve_by"), QString());
    EXPECT_EQ(item(groupLine, "status"), QStringLiteral("RE"));
    // The result milestone is already set by the first approved line, although the group line has
    // not moved yet. The final approval date stays empty at this stage.
    EXPECT_EQ(milestones("approve_result_date"), 1);
    EXPECT_EQ(milestones("approve_date"), 0);

    service().approveResultsAsTeamLeader({target(second, false, jobId, "73-00201", "RE", groupLine)});
    EXPECT_EQ(item(groupLine, "status"), QStringLiteral("AR"));
    EXPECT_EQ(job(jobId), QStringLiteral("P")) << "the team leader's approval rolls no job up";
}

// One combination of marks with the expected columns and counter. Empty strings stand for NULL, as
// column() returns them. An empty countedBefore together with a matrix means a value row that has
// no count yet.
struct MarkCase {
    const char* name;
    bool detailLine;
    bool caution;
    bool detection;
    bool matrix;
    std::optional<qint64> countedBefore; // the value row's counter
    const char* storedCaution;
    // The line's own ordinal: the counter's value after this detection was added, so a counter of
    // 4 gives "5". Without a matrix there is no counter and a detection is stored as "1".
    const char* storedDetected;
    std::optional<qint64> countedAfter;
};

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in the
// Test base class a second time.
class MarkCases : public ApprovalServiceTest, public ::testing::WithParamInterface<MarkCase> {};

// Each case approves one line that already stands at AR, either an item line or a detail line
// under a fresh group line, then compares the stored marks, the manager stamps and the counter
// with the row of the table.
TEST_P(MarkCases, StoresTheMarksAndCountsTheDetection)
{
    const MarkCase& c = GetParam();
    const qint64 jobId = data.job(QStringLiteral("73/00210"));
    test::LineSpec spec;
    spec.status = QStringLiteral("AR");
    std::optional<qint64> matrix;
    if (c.matrix) {
        // Detail lines and item lines count in different counters of the value row, so the seeded
        // counter has to be the one for this kind of line; the check at the end makes the same
        // choice.
        matrix =
            c.detailLine ? data.matrixWithGroupDetections(c.countedBefore) : data.matrixWithDetections(c.countedBefore);
        spec.matrixMrlId = matrix;
    }
    ApprovalTarget line;
    if (c.detailLine) {
        const qint64 groupLine = data.groupLine(jobId, QStringLiteral("73-00210"));
        line = target(data.detailLine(groupLine, spec), false, jobId, "73-00210", "AR", groupLine);
    } else {
        line = target(data.itemLine(jobId, QStringLiteral("73-00210"), spec), true, jobId, "73-00210", "AR");
    }
    // The target must name the same value row as the stored line, or stay without one in the case
    // that has no matrix.
    line.matrixMrlId = matrix;
    line.caution = c.caution;
    line.detection = c.detection;

    // Without leaves the team leader's stamp alone, while the section manager's and the lab
    // manager's stamps are both written by this single call. The line was seeded with no team
    // leader stamp, so the column has to read back empty.
    service().approveResults({line}, ApprovalService::TeamLeaderStamp::Without);
    const char* table = c.detailLine ? "sample_regis_detail" : "sample_regis_group";
    EXPECT_EQ(column(table, line.lineId, "status"), QStringLiteral("A"));
    EXPECT_EQ(column(table, line.lineId, "caution"), QString::fromLatin1(c.storedCaution));
    EXPECT_EQ(column(table, line.lineId, "detected"), QString::fromLatin1(c.storedDetected));
    EXPECT_EQ(column(table, line.lineId, "section_manager_approve_by"), QString::number(approver));
    EXPECT_EQ(column(table, line.lineId, "lab_manager_approve_by"), QString::number(approver));
    EXPECT_EQ(column(table, line.lineId, "approve_result_by"), QString()) << "the team leader's stamp stays";
    // With no value row there is no counter to read, so countedAfter is not looked at in that
    // case.
    if (matrix) {
        EXPECT_EQ(c.detailLine ? data.groupDetections(*matrix) : data.itemDetections(*matrix), c.countedAfter);
    }
}

// Only a detection touches the counter: a caution alone keeps it at 4 and leaves detected NULL,
// while a detection on a counter of 4 stores "5" in the line and 5 in the row. The function at the
// end turns the case name into the test name, so names must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Lines, MarkCases,
    ::testing::Values(MarkCase{"CautionWithoutDetection", false, true, false, true, 4, "Y", "", 4},
                      MarkCase{"DetectionWithoutMatrix", false, false, true, false, {}, "", "1", {}},
                      MarkCase{"FirstDetectionOfAValueRow", false, false, true, true, {}, "", "1", 1},
                      MarkCase{"FifthDetectionOfAGroupValueRow", true, true, true, true, 4, "Y", "5", 5},
                      MarkCase{"NoMark", true, false, false, true, 2, "", "", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The same target is passed twice in one call. The counter goes from 4 to 5, not 6, and the repeat
// is not reported as skipped, although the line is no longer at its listed status once the first
// copy is approved.
TEST_F(ApprovalServiceTest, ALineListedTwiceIsApprovedAndCountedOnce)
{
    const qint64 jobId = data.job(QStringLiteral("73/00220"));
    const qint64 matrix = data.matrixWithDetections(4);
    test::LineSpec spec;
    spec.status = QStringLiteral("RE");
    spec.matrixMrlId = matrix;
    ApprovalTarget line = target(data.itemLine(jobId, QStringLiteral("73-00220"), spec), true, jobId, "73-00220", "RE");
    line.matrixMrlId = matrix;
    line.detection = true;

    // With also writes the team leader's stamp, which suits a line that comes straight from RE and
    // has not been through that step.
    const ApprovalRun run = service().approveResults({line, line}, ApprovalService::TeamLeaderStamp::With);
    EXPECT_EQ(run.changed, 1);
    EXPECT_TRUE(run.skippedSamples.isEmpty());
    EXPECT_EQ(data.itemDetections(matrix), 5);
    EXPECT_EQ(item(line.lineId, "detected"), QStringLiteral("5"));
    EXPECT_EQ(item(line.lineId, "approve_result_by"), QString::number(approver));
}

// Two jobs share the number 73/00230 and differ only in kind. Approving the single line of one
// must move that job to A by its id; an update by job number would drag the other one along.
TEST_F(ApprovalServiceTest, OnlyTheJobOfTheApprovedLinesMovesThoughAnotherKindSharesItsNumber)
{
    const qint64 jbl = data.job(QStringLiteral("73/00230"), QStringLiteral("L"));
    const qint64 jbi = data.job(QStringLiteral("73/00230"), QStringLiteral("I"));
    test::LineSpec approvedResult;
    approvedResult.status = QStringLiteral("AR");
    const qint64 jblLine = data.itemLine(jbl, QStringLiteral("73-00230"), approvedResult);
    // This line is just as ready for approval as the other but is not passed to the service, so
    // its job has to stay at P and its sample gets no milestone row.
    data.itemLine(jbi, QStringLiteral("73-00231"), approvedResult);

    service().approveResults({target(jblLine, true, jbl, "73-00230", "AR")}, ApprovalService::TeamLeaderStamp::Without);
    EXPECT_EQ(job(jbl), QStringLiteral("A"));
    EXPECT_EQ(job(jbi), QStringLiteral("P"));
    // The sample's status and its last approver are written back to the line along with the line's
    // own status.
    EXPECT_EQ(item(jblLine, "sample_status"), QStringLiteral("A"));
    EXPECT_EQ(item(jblLine, "last_approve_by"), QString::number(approver));
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT count(*) FROM date_entry WHERE sample_no = '73-00230' AND approve_date IS NOT NULL")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM date_entry WHERE sample_no = '73-00231'")), 0);
}

// Of two lines listed as AR, one is changed by someone else before the approval runs. The other is
// still approved; the changed one keeps its new status and gets no mark, no count, no milestone
// and no approver.
TEST_F(ApprovalServiceTest, ALineChangedMeanwhileIsSkippedWithEverythingThatFollowsAndReported)
{
    const qint64 jobId = data.job(QStringLiteral("73/00240"));
    const qint64 matrix = data.matrixWithDetections(1);
    test::LineSpec spec;
    spec.status = QStringLiteral("AR");
    spec.matrixMrlId = matrix;
    ApprovalTarget kept = target(data.itemLine(jobId, QStringLiteral("73-00240"), spec), true, jobId, "73-00240", "AR");
    ApprovalTarget changed =
        target(data.itemLine(jobId, QStringLiteral("73-00241"), spec), true, jobId, "73-00241", "AR");
    // Loops over pointers so that the marks land in kept and changed themselves; a list of the
    // structs would hold constant copies.
    for (ApprovalTarget* line : {&kept, &changed}) {
        line->matrixMrlId = matrix;
        line->detection = true;
    }
    // Comes after the targets were built, so changed still claims AR while the row already says
    // RM.
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET status = 'RM' WHERE id = :id"),
                {{":id", changed.lineId}});

    const ApprovalRun run = service().approveResults({kept, changed}, ApprovalService::TeamLeaderStamp::Without);
    EXPECT_EQ(run.changed, 1);
    EXPECT_EQ(run.skippedSamples, QStringList{QStringLiteral("73-00241")});
    EXPECT_EQ(item(changed.lineId, "status"), QStringLiteral("RM"));
    EXPECT_EQ(item(changed.lineId, "detected"), QString());
    // Both lines carry a detection on the same value row, which started at 1; a count for the
    // skipped line would have made it 3.
    EXPECT_EQ(data.itemDetections(matrix), 2) << "counted for the approved line only";
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM date_entry WHERE sample_no = '73-00241'")), 0);
    EXPECT_EQ(item(changed.lineId, "last_approve_by"), QString());
}

// The same list is approved over two connections, one after the other. The late call still claims
// AR for lines that are now approved, so it changes nothing, reports both samples in list order
// and leaves the counter alone.
TEST_F(ApprovalServiceTest, ASecondConnectionApprovingTheSameLinesFindsThemTakenAndCountsNothing)
{
    const qint64 jobId = data.job(QStringLiteral("73/00250"));
    // The value row starts without a count, so its two detections have to receive the ordinals 1
    // and 2 and leave the counter at 2.
    const qint64 matrix = data.matrixWithDetections({});
    test::LineSpec spec;
    spec.status = QStringLiteral("AR");
    spec.matrixMrlId = matrix;
    std::vector<ApprovalTarget> lines;
    for (const char* sample : {"73-00250", "73-00251"}) {
        ApprovalTarget line =
            target(data.itemLine(jobId, QString::fromLatin1(sample), spec), true, jobId, sample, "AR");
        line.matrixMrlId = matrix;
        line.detection = true;
        lines.push_back(line);
    }
    const std::unique_ptr<db::Database> other = database().openAnotherConnection();

    EXPECT_EQ(service().approveResults(lines, ApprovalService::TeamLeaderStamp::Without).changed, 2);
    const ApprovalRun late =
        ApprovalService(*other, systemSupport()).approveResults(lines, ApprovalService::TeamLeaderStamp::Without);
    EXPECT_EQ(late.changed, 0);
    EXPECT_EQ(late.skippedSamples, (QStringList{QStringLiteral("73-00250"), QStringLiteral("73-00251")}));
    EXPECT_EQ(data.itemDetections(matrix), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE detected IN (1, 2)")), 2)
        << "two lines of one value row get different ordinals";
    // Together with the check above this excludes two lines sharing one ordinal. Both queries read
    // the whole table, so they hold only while the test seeds no further lines.
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT detected) FROM sample_regis_group")), 2);
}

// Approving the only detail line of a group would move the line, its group line, the counter, the
// milestone and the job. With updates of the job table refused, the call must throw and none of
// the other writes may remain.
TEST_F(ApprovalServiceTest, AFailingStatementLeavesEverythingAsItWas)
{
    const qint64 jobId = data.job(QStringLiteral("73/00260"));
    const qint64 matrix = data.matrixWithGroupDetections(3);
    test::LineSpec spec;
    spec.status = QStringLiteral("AR");
    spec.matrixMrlId = matrix;
    const qint64 groupLine = data.groupLine(jobId, QStringLiteral("73-00260"));
    ApprovalTarget line = target(data.detailLine(groupLine, spec), false, jobId, "73-00260", "AR", groupLine);
    line.matrixMrlId = matrix;
    line.detection = true;
    // Set up only after the job and its lines are in place, so the refusal meets the approval and
    // not the seeding.
    pelmora::test::RefuseUpdatesOf(db(), QStringLiteral("sample_regis"));

    EXPECT_THROW(service().approveResults({line}, ApprovalService::TeamLeaderStamp::Without), db::DbError);
    // No transaction may be left open after the exception; otherwise the reads below could be
    // looking at pending changes instead of the restored state.
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(detail(line.lineId, "status"), QStringLiteral("AR"));
    EXPECT_EQ(detail(line.lineId, "detected"), QString());
    EXPECT_EQ(data.groupDetections(matrix), 3);
    EXPECT_EQ(item(groupLine, "status"), QStringLiteral("RE"));
    EXPECT_EQ(milestones("approve_date"), 0);
}

// Lines whose item has type 23 go from SE straight to A, while lines of another type go to P. The
// test mixes both kinds, as item lines and as detail lines of one group, and adds a cancelled line
// that must not move.
TEST_F(ApprovalServiceTest, TheAssignmentApprovalApprovesServiceItemsAndStartsEveryOtherLine)
{
    const qint64 jobId = data.job(QStringLiteral("73/00270"));
    // A seeded job stands at P, which is also the status expected at the end, so it is put back to
    // SE to make the move visible.
    db::execute(db(), QStringLiteral("UPDATE sample_regis SET status = 'SE' WHERE id = :id"), {{":id", jobId}});
    test::LineSpec service23;
    service23.status = QStringLiteral("SE");
    // Starts empty so that the "-" found later must come from the approval, and so that the
    // cancelled line can be shown to have received nothing.
    service23.result = QString();
    service23.itemId = data.item(QStringLiteral("SRV1"), 23);
    test::LineSpec untyped = service23; // an item of another type
    untyped.itemId = data.item(QStringLiteral("NT1"), 1);
    test::LineSpec cancelled = service23;
    // Still an item of type 23: the stored status alone has to keep this line from being approved.
    cancelled.status = QStringLiteral("C");

    const qint64 serviceLine = data.itemLine(jobId, QStringLiteral("73-00270"), service23);
    const qint64 untypedLine = data.itemLine(jobId, QStringLiteral("73-00270"), untyped);
    const qint64 groupLine = data.groupLine(jobId, QStringLiteral("73-00271"));
    // Group lines are seeded as RE, which is not a status that waits for the assignment approval.
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET status = 'SE' WHERE id = :id"),
                {{":id", groupLine}});
    const qint64 serviceDetail = data.detailLine(groupLine, service23);
    const qint64 plainDetail = data.detailLine(groupLine, untyped);
    const qint64 cancelledLine = data.itemLine(jobId, QStringLiteral("73-00270"), cancelled);

    // The cancelled line is listed as SE although C is stored, so it counts as changed meanwhile.
    const ApprovalRun run = service().approveAssignment(
        {target(serviceLine, true, jobId, "73-00270", "SE"), target(untypedLine, true, jobId, "73-00270", "SE"),
         target(serviceDetail, false, jobId, "73-00271", "SE", groupLine),
         target(plainDetail, false, jobId, "73-00271", "SE", groupLine),
         target(cancelledLine, true, jobId, "73-00270", "SE")});
    EXPECT_EQ(run.changed, 4);
    // Skipping goes by line, not by sample: 73-00270 is reported for its cancelled line although
    // its two other lines were approved or started.
    EXPECT_EQ(run.skippedSamples, QStringList{QStringLiteral("73-00270")});

    EXPECT_EQ(item(serviceLine, "status"), QStringLiteral("A"));
    for (const char* name : {"result", "unit"})
        EXPECT_EQ(item(serviceLine, name), QStringLiteral("-"));
    // One call fills the assignment stamp and all the later ones, because a type 23 line has no
    // further step in which they could be written.
    for (const char* stamp :
         {"approve_assignment_by", "approve_result_by", "section_manager_approve_by", "lab_manager_approve_by"})
        EXPECT_EQ(item(serviceLine, stamp), QString::number(approver)) << stamp;
    EXPECT_NE(item(serviceLine, "result_date"), QString());

    EXPECT_EQ(item(untypedLine, "status"), QStringLiteral("P"));
    EXPECT_EQ(item(untypedLine, "approve_assignment_by"), QString::number(approver));
    EXPECT_EQ(item(untypedLine, "approve_result_by"), QString());
    EXPECT_NE(item(untypedLine, "process_date"), QString());
    EXPECT_EQ(detail(serviceDetail, "status"), QStringLiteral("A"));
    EXPECT_EQ(detail(plainDetail, "status"), QStringLiteral("P"));
    // One detail line is at A and the other at P, so the group line is started and not approved.
    EXPECT_EQ(item(groupLine, "status"), QStringLiteral("P"));
    EXPECT_EQ(item(cancelledLine, "status"), QStringLiteral("C"));
    EXPECT_EQ(item(cancelledLine, "result"), QString());
    EXPECT_EQ(job(jobId), QStringLiteral("P"));
    // The four changed lines belong to two samples, and each sample gets one milestone row.
    EXPECT_EQ(milestones("approve_assignment_date"), 2);
    EXPECT_EQ(item(untypedLine, "sample_status"), QStringLiteral("P"));
}

// Here the group line is the target itself and has no detail lines, so its status has to change
// directly and not by following them.
TEST_F(ApprovalServiceTest, AGroupLineItselfIsStartedByTheAssignmentApproval)
{
    const qint64 jobId = data.job(QStringLiteral("73/00275"));
    const qint64 groupLine = data.groupLine(jobId, QStringLiteral("73-00275"));
    // Needs no condition, since the group line is the only row in the table.
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET status = 'SE'"));
    service().approveAssignment({target(groupLine, true, jobId, "73-00275", "SE")});
    EXPECT_EQ(item(groupLine, "status"), QStringLiteral("P"));
}

// A rework pulls the group line back even though its other detail line is already approved. The
// reworked line keeps its result and the earlier team leader's stamp; the rework is recorded in a
// column of its own.
TEST_F(ApprovalServiceTest, AReworkSendsTheLineAndItsGroupLineBackAndKeepsItsStamps)
{
    const qint64 jobId = data.job(QStringLiteral("73/00280"));
    const qint64 groupLine = data.groupLine(jobId, QStringLiteral("73-00280"));
    test::LineSpec approvedResult;
    approvedResult.status = QStringLiteral("AR");
    const qint64 reworked = data.detailLine(groupLine, approvedResult);
    const qint64 approved = data.detailLine(groupLine, approvedResult);
    // Stamps are written by hand with the id 7, so the later check can show that the rework
    // neither cleared nor replaced them.
    db::execute(db(),
                QStringLiteral("UPDATE sample_regis_detail SET approve_result_by = 7, status = 'A' WHERE id = :id"),
                {{":id", approved}});
    db::execute(db(), QStringLiteral("UPDATE sample_regis_detail SET approve_result_by = 7 WHERE id = :id"),
                {{":id", reworked}});

    service().rework({target(reworked, false, jobId, "73-00280", "AR", groupLine)}, ReworkBy::TeamLeader);
    EXPECT_EQ(detail(reworked, "status"), QStringLiteral("RR"));
    EXPECT_EQ(detail(reworked, "rework_result_by"), QString::number(approver));
    EXPECT_EQ(detail(reworked, "approve_result_by"), QStringLiteral("7"));
    EXPECT_EQ(detail(reworked, "result"), QStringLiteral("0.5"));
    EXPECT_EQ(item(groupLine, "status"), QStringLiteral("RR"));

    // The line is now listed as RR, the status left by the first rework; listing it as AR again
    // would make it a changed line. A manager's rework overrides the team leader's and gives RM.
    service().rework({target(reworked, false, jobId, "73-00280", "RR", groupLine)}, ReworkBy::Manager);
    EXPECT_EQ(detail(reworked, "status"), QStringLiteral("RM"));
    EXPECT_EQ(item(groupLine, "status"), QStringLiteral("RM"));
    EXPECT_EQ(milestones("approve_date"), 0);
    EXPECT_EQ(job(jobId), QStringLiteral("P"));
}

// Uses no fixture because the mapping depends on the role alone. TL approves the result only,
// whereas SM and SSD give the full approval from the same tab.
TEST(TeamLeaderTabApprovalTest, FollowsTheRole)
{
    EXPECT_EQ(TeamLeaderTabApprovalFor(pelmora::common::Role::fromStored(QStringLiteral("TL"))),
              TeamLeaderTabApproval::ApprovedResult);
    EXPECT_EQ(TeamLeaderTabApprovalFor(pelmora::common::Role::fromStored(QStringLiteral("SM"))),
              TeamLeaderTabApproval::Approved);
    EXPECT_EQ(TeamLeaderTabApprovalFor(pelmora::common::Role::fromStored(QStringLiteral("SSD"))),
              TeamLeaderTabApproval::Approved);
    // Other roles, including a code such as XYZ, must get Nothing, so a role that is not listed
    // never gains an approval by default.
    for (const char* role : {"LM", "Chm", "XYZ", ""})
        EXPECT_EQ(TeamLeaderTabApprovalFor(pelmora::common::Role::fromStored(QString::fromLatin1(role))),
                  TeamLeaderTabApproval::Nothing)
            << role;
}

} // namespace
} // namespace pelmora::approval
