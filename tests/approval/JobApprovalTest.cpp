/*
 * Runs JobApproval against a test database and reads back what it did to the job, its lines, its
 * samples and its dates. A test creates a job in a given status, adds lines, and passes the
 * service a JobTarget with the job and the status the user saw in the list. The service acts only
 * while the stored status still equals the listed one and the actor's role and flags allow the
 * action. The outcome tells Done, ChangedByOthers and Refused apart, and the helpers query the
 * tables directly, so the checks do not rely on the service's own word.
 */
#include "approval/JobApproval.h"
#include "ApprovalData.h"
#include "db/Query.h"
#include "support/TestDatabase.h"
#include "workflow/StatusRollUp.h"

#include <gtest/gtest.h>

namespace pelmora::approval {
namespace {

class JobApprovalTest : public pelmora::test::DbTest {
protected:
    JobApprovalTest()
    {
        manager =
            data.staff(QStringLiteral("LM1"), QStringLiteral("Pranee Wong"), QStringLiteral("LM"), data.chemistry());
    }

    // The job is created first and its status then written straight into the table, so a test can
    // start from any status without going through the approvals that lead to it.
    qint64 jobIn(const char* batch, const char* status, const char* kind = "L")
    {
        const qint64 job = data.job(QString::fromLatin1(batch), QString::fromLatin1(kind));
        db::execute(db(), QStringLiteral("UPDATE sample_regis SET status = :status WHERE id = :id"),
                    {{":status", status}, {":id", job}});
        return job;
    }
    qint64 line(qint64 job, const char* sample, const char* status, std::optional<qint64> item = {})
    {
        test::LineSpec spec;
        spec.status = QString::fromLatin1(status);
        spec.itemId = item;
        return data.itemLine(job, QString::fromLatin1(sample), spec);
    }
    // Table and column names cannot be bound and are put into the text; the id is bound. A missing
    // row gives "<gone>", which keeps it apart from a NULL, returned as a null string. Trimming
    // drops any padding around stored codes.
    QString column(const char* table, qint64 id, const char* name)
    {
        db::Query q(db(),
                    QStringLiteral("SELECT %1 FROM %2 WHERE id = :id").arg(QLatin1String(name), QLatin1String(table)));
        q.bind(QStringLiteral(":id"), id).exec();
        if (!q.next())
            return QStringLiteral("<gone>");
        return q.isNull(0) ? QString() : q.text(0).trimmed();
    }
    QString item(qint64 id, const char* name = "status") { return column("sample_regis_group", id, name); }
    QString detail(qint64 id, const char* name = "status") { return column("sample_regis_detail", id, name); }
    QString job(qint64 id, const char* name = "status") { return column("sample_regis", id, name); }
    JobTarget target(qint64 id, const char* status) { return {id, QStringLiteral("JBL"), QString::fromLatin1(status)}; }
    // A lab manager who gives the final approval too: may take every action on jobs.
    static ApprovalActor labAndFinal(qint64 staffId)
    {
        ApprovalActor user;
        user.staffId = staffId;
        user.role = common::Role::LabManager;
        user.labManager = true;
        user.finalApprover = true;
        return user;
    }

    test::ApprovalData data{db()};
    // Acts with staff id 0, as it is built before the constructor body fills in the manager. Tests
    // that check who approved or cancelled make their own JobApproval with the manager's id.
    JobApproval service{db(), labAndFinal(0)};
    qint64 manager = 0;
};

TEST_F(JobApprovalTest, TheAssignmentApprovalStartsTheJobAndCompletesTheServiceItemsThatWaitForIt)
{
    // An "SE" line of this item is expected to be complete at once, as "A" with the result "-";
    // one of the next item goes to "P".
    const qint64 serviceItem = data.item(QStringLiteral("SRV1"), 23);
    const qint64 otherItem = data.item(QStringLiteral("NT1"), 1);
    const qint64 jobId = jobIn("73/00400", "SE");
    const qint64 approvedAtOnce = line(jobId, "73-00400", "SE", serviceItem);
    // The same service item, but cancelled already: completing has to go by the line's status as
    // well as by its item.
    const qint64 cancelledService = line(jobId, "73-00400", "C", serviceItem);
    const qint64 untyped = line(jobId, "73-00400", "SE", otherItem);
    const qint64 groupLine = data.groupLine(jobId, QStringLiteral("73-00401"));
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET status = 'SE' WHERE id = :id"),
                {{":id", groupLine}});
    test::LineSpec entered;
    entered.status = QStringLiteral("SE");
    const qint64 detailLine = data.detailLine(groupLine, entered);
    // Number and status are the same and only the kind differs, so a statement keyed by the job
    // number alone would move this job too.
    const qint64 sameNumberJbi = jobIn("73/00400", "SE", "I");
    line(sameNumberJbi, "73-00499", "SE");

    JobApproval approval(db(), labAndFinal(manager));
    EXPECT_EQ(approval.approveAssignment(target(jobId, "SE")).outcome, JobOutcome::Done);
    EXPECT_EQ(job(jobId), QStringLiteral("P"));
    EXPECT_EQ(job(jobId, "approve_assignment_by"), QString::number(manager));
    EXPECT_EQ(item(approvedAtOnce), QStringLiteral("A"));
    EXPECT_EQ(item(approvedAtOnce, "result"), QStringLiteral("-"));
    EXPECT_EQ(item(approvedAtOnce, "lab_manager_approve_by"), QString::number(manager));
    EXPECT_EQ(item(cancelledService), QStringLiteral("C"));
    EXPECT_EQ(item(untyped), QStringLiteral("P"));
    EXPECT_EQ(item(groupLine), QStringLiteral("P"));
    EXPECT_EQ(detail(detailLine), QStringLiteral("P"));
    EXPECT_EQ(job(sameNumberJbi), QStringLiteral("SE"));
    // Four lines on two samples, 73-00400 and 73-00401, give two dated rows: the date is kept by
    // sample, not by line.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM date_entry WHERE approve_assignment_date IS NOT NULL")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM date_entry WHERE sample_no = '73-00499'")), 0);
    // The sample now has lines in "A", "C" and "P" and its own status must be "P": the line still
    // in progress decides.
    EXPECT_EQ(item(untyped, "sample_status"), QStringLiteral("P"));

    EXPECT_EQ(approval.approveAssignment(target(jobId, "SE")).outcome, JobOutcome::ChangedByOthers)
        << "the job is no longer 'SE'";
}

TEST_F(JobApprovalTest, CancellingAnAssignmentCancelsEveryLine)
{
    const qint64 jobId = jobIn("73/00410", "SE");
    // Already at "A", further on than the job itself, and still expected to be cancelled: an
    // approved line does not escape this call.
    const qint64 itemLine = line(jobId, "73-00410", "A");
    const qint64 groupLine = data.groupLine(jobId, QStringLiteral("73-00411"));
    const qint64 detailLine = data.detailLine(groupLine);

    EXPECT_EQ(JobApproval(db(), labAndFinal(manager)).cancelAssignment(target(jobId, "SE")).outcome, JobOutcome::Done);
    EXPECT_EQ(job(jobId), QStringLiteral("CA"));
    EXPECT_EQ(job(jobId, "cancel_by"), QString::number(manager));
    for (qint64 id : {itemLine, groupLine}) {
        EXPECT_EQ(item(id), QStringLiteral("CA"));
        EXPECT_EQ(item(id, "sample_status"), QStringLiteral("CA"));
    }
    EXPECT_EQ(detail(detailLine), QStringLiteral("CA"));
}

TEST_F(JobApprovalTest, CancellingAJobSetsItsLiveLinesAndRollsItsSamplesUp)
{
    // The tab decides the code. From the lab tab the live line becomes "C", and with both lines
    // cancelled the sample is "C"; from the final tab it becomes "RJ", and "RJ" with "C" rolls up
    // to "P". The job ends as "C" either way.
    for (const auto& [code, sampleStatus] : {std::pair{"C", "C"}, std::pair{"RJ", "P"}}) {
        // Each round takes its own job and sample number, because the rows of the first round are
        // still in the database during the second.
        const qint64 jobId = jobIn(code[0] == 'C' ? "73/00420" : "73/00421", "A");
        const qint64 live = line(jobId, code[0] == 'C' ? "73-00420" : "73-00421", "A");
        const qint64 cancelled = line(jobId, code[0] == 'C' ? "73-00420" : "73-00421", "C");
        EXPECT_EQ(
            service.cancelJob(target(jobId, "A"), code[0] == 'C' ? CancelFrom::LabTab : CancelFrom::FinalTab).outcome,
            JobOutcome::Done);
        EXPECT_EQ(job(jobId), QStringLiteral("C"));
        // Blank here, unlike after cancelAssignment. A null and an empty QString compare equal, so
        // either would pass.
        EXPECT_EQ(job(jobId, "cancel_by"), QString());
        EXPECT_EQ(item(live), QString::fromLatin1(code));
        EXPECT_EQ(item(cancelled), QStringLiteral("C"));
        EXPECT_EQ(item(live, "sample_status"), QString::fromLatin1(sampleStatus)) << code;
    }
}

// The final approval moves the approved lines; the job follows its lines, so a finished job without
// an approved line stays as it is, its lines, samples and milestones untouched.
TEST_F(JobApprovalTest, TheFinalApprovalMovesApprovedLinesOnlyAndTheJobWithThem)
{
    struct Case {
        const char* batch;
        const char* sample;
        const char* listed;
        std::vector<const char*> lines;
        // Matches the starting statuses index by index. In the first case only the "A" line
        // becomes "FA", and the job goes from "F" to "FA" with it; the second has no "A" line, so
        // nothing moves although the outcome is still Done.
        std::vector<const char*> linesAfter;
        const char* jobAfter;
        int stamps;
    };
    const Case cases[] = {
        {"73/00430", "73-00430", "F", {"A", "F", "C"}, {"FA", "F", "C"}, "FA", 1},
        {"73/00431", "73-00431", "F", {"F", "F", "C"}, {"F", "F", "C"}, "F", 0},
        {"73/00432", "73-00432", "A", {"A", "A"}, {"FA", "FA"}, "FA", 1},
    };
    for (const Case& c : cases) {
        const qint64 jobId = jobIn(c.batch, c.listed);
        std::vector<qint64> lines;
        for (const char* status : c.lines)
            lines.push_back(line(jobId, c.sample, status));
        // Rolls the samples up before the call, so that the value remembered next is a settled one
        // and any difference afterwards comes from finalApprove.
        workflow::RollUpSampleStatusesOfJob(db(), jobId);
        const QString sampleStatusBefore = item(lines[0], "sample_status");

        EXPECT_EQ(JobApproval(db(), labAndFinal(manager)).finalApprove(target(jobId, c.listed)).outcome,
                  JobOutcome::Done)
            << c.batch;
        EXPECT_EQ(job(jobId), QString::fromLatin1(c.jobAfter)) << c.batch;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(item(lines[i]), QString::fromLatin1(c.linesAfter[i])) << c.batch << " line " << i;
            // The approver's id goes only to lines that were "A" before the call; a line already
            // at "F" keeps an empty field.
            EXPECT_EQ(item(lines[i], "japan_manager_approve_by"),
                      QString(c.lines[i]) == "A" ? QString::number(manager) : QString())
                << c.batch << " line " << i;
        }
        if (c.stamps == 0) {
            EXPECT_EQ(item(lines[0], "sample_status"), sampleStatusBefore) << c.batch;
        }
        db::Query stamps(
            db(),
            QStringLiteral("SELECT count(*) FROM date_entry WHERE sample_no = :sample AND approve_date IS NOT NULL"));
        stamps.bind(QStringLiteral(":sample"), QString::fromLatin1(c.sample));
        EXPECT_EQ(stamps.scalar()->toInt(), c.stamps) << c.batch;
    }
}

TEST_F(JobApprovalTest, AJobMovedMeanwhileIsLeftAsItIs)
{
    const qint64 jobId = jobIn("73/00440", "C");
    const qint64 itemLine = line(jobId, "73-00440", "SE");
    // The job is "C" while the list showed "P" or "SE". The line itself does match "SE", but it
    // must not be moved once its job has gone elsewhere.
    EXPECT_EQ(service.cancelJob(target(jobId, "P"), CancelFrom::LabTab).outcome, JobOutcome::ChangedByOthers);
    EXPECT_EQ(service.cancelAssignment(target(jobId, "SE")).outcome, JobOutcome::ChangedByOthers);
    EXPECT_EQ(item(itemLine), QStringLiteral("SE"));
    // An early return must not leave a transaction open, or later writes on this connection would
    // end up inside it.
    EXPECT_EQ(db().transactionDepth(), 0);
}

// The lab tab's actions want its flag (lab manager or final approver), the final tab's the final
// approver's; the assignment is not the final approver's role's. A refused call writes nothing.
TEST_F(JobApprovalTest, TheApprovalRightsRefuseTheRoleOrTheTabsFlag)
{
    enum class Call { ApproveAssignment, CancelAssignment, LabCancel, FinalApprove, FinalCancel };
    struct Case {
        const char* role;
        bool labManager;
        bool finalApprover;
        Call call;
        const char* listed;
        bool allowed;
    };
    using enum Call;
    const Case cases[] = {
        {"LM", true, false, ApproveAssignment, "SE", true},
        {"AsstGM", true, true, ApproveAssignment, "SE", false}, // the role
        {"AsstGM", false, true, CancelAssignment, "SE", false},
        {"LM", false, false, CancelAssignment, "SE", false}, // the lab tab is not the user's
        {"AsstGM", false, true, LabCancel, "A", true},       // the final approver sees the lab tab
        {"SM", false, false, LabCancel, "A", false},
        {"LM", true, false, FinalApprove, "A", false}, // the final tab is not the user's
        {"Chm", false, true, FinalApprove, "A", true},
        {"LM", true, false, FinalCancel, "A", false},
        {"SSD", false, false, FinalCancel, "A", true}, // "SSD" sees every tab
    };
    int number = 0;
    for (const Case& c : cases) {
        // A number of its own for each case, padded to five digits: the first gives 73/00451 and
        // the sample 73-00451. replace() changes the array in place, hence the copy of the batch
        // on the next line.
        const QByteArray batch = QStringLiteral("73/%1").arg(450 + ++number, 5, 10, QLatin1Char('0')).toLatin1();
        const QByteArray sample = QByteArray(batch).replace('/', '-');
        const qint64 jobId = jobIn(batch.constData(), c.listed);
        const qint64 itemLine = line(jobId, sample.constData(), c.listed);
        ApprovalActor user = labAndFinal(manager);
        user.role = common::Role::fromStored(QString::fromLatin1(c.role));
        user.labManager = c.labManager;
        user.finalApprover = c.finalApprover;
        JobApproval approval(db(), user);
        const JobTarget listed = target(jobId, c.listed);
        // The lambda is called on the spot, so the result can be const although each case makes a
        // different call. The return after the switch is reached only for a value outside the
        // enum.
        const JobRun run = [&] {
            switch (c.call) {
            case ApproveAssignment:
                return approval.approveAssignment(listed);
            case CancelAssignment:
                return approval.cancelAssignment(listed);
            case LabCancel:
                return approval.cancelJob(listed, CancelFrom::LabTab);
            case FinalApprove:
                return approval.finalApprove(listed);
            case FinalCancel:
                return approval.cancelJob(listed, CancelFrom::FinalTab);
            }
            return JobRun{};
        }();
        if (c.allowed) {
            EXPECT_EQ(run.outcome, JobOutcome::Done) << "case " << number;
            EXPECT_NE(item(itemLine), QString::fromLatin1(c.listed)) << "case " << number;
        } else {
            EXPECT_EQ(run.outcome, JobOutcome::Refused) << "case " << number;
            // ASSERT and not EXPECT, because the next line dereferences the refusal.
            ASSERT_TRUE(run.refusal) << "case " << number;
            EXPECT_TRUE(run.refusal->startsWith(QStringLiteral("You are not allowed to "))) << qPrintable(*run.refusal);
            EXPECT_EQ(job(jobId), QString::fromLatin1(c.listed)) << "case " << number;
            EXPECT_EQ(item(itemLine), QString::fromLatin1(c.listed)) << "case " << number;
        }
    }
}

} // namespace
} // namespace pelmora::approval
