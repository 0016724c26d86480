/*
 * Runs the detail approval service directly on a test database: result approval, final approval,
 * cancel and rework. Targets are built by hand in the shape the detail list gives them, and the
 * outcome is read back column by column. Test lines and group lines share sample_regis_group,
 * detail lines sit in sample_regis_detail under a group line, and jobs are in sample_regis, so a
 * change to a detail line is followed up through its group to the job. The tests also watch the
 * detection counters of the matrices, the sweep over other jobs, lines that changed after they
 * were listed, and the rollback after a failure.
 */
#include "approval/DetailApprovalService.h"
#include "ApprovalData.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace pelmora::approval {
namespace {

class DetailApprovalServiceTest : public pelmora::test::DbTest {
protected:
    // The approver must exist before a service is built, because labUser() puts this id into the
    // actor and the tests look for it in the stamp columns.
    DetailApprovalServiceTest()
    {
        approver =
            data.staff(QStringLiteral("LM1"), QStringLiteral("Wanida Srisuk"), QStringLiteral("LM"), data.chemistry());
    }

    // A line as the detail list hands it over.
    ApprovalTarget target(qint64 lineId, bool isGroupLine, qint64 jobId, const char* sampleNo, const char* status,
                          qint64 groupLineId = 0)
    {
        // Marks, matrix and stored caution keep their defaults; a test sets the ones it needs. The
        // listed status is given apart from the stored one, so a test can hand over a line that is
        // out of date.
        ApprovalTarget line;
        line.lineId = lineId;
        line.isGroupLine = isGroupLine;
        line.groupLineId = groupLineId;
        line.jobId = jobId;
        line.sampleNo = QString::fromLatin1(sampleNo);
        line.listedStatus = QString::fromLatin1(status);
        return line;
    }

    // Tells a missing row from a NULL: the first gives "<gone>", the second a null QString. A null
    // QString equals an empty one in Qt, so comparing with QString() accepts both NULL and an
    // empty text.
    QString column(const char* table, qint64 id, const char* name)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text; the
        // id is bound.
        db::Query q(db(),
                    QStringLiteral("SELECT %1 FROM %2 WHERE id = :id").arg(QLatin1String(name), QLatin1String(table)));
        q.bind(QStringLiteral(":id"), id).exec();
        if (!q.next())
            return QStringLiteral("<gone>");
        return q.isNull(0) ? QString() : q.text(0).trimmed();
    }
    // Serves test lines and group lines alike, as both are rows of sample_regis_group.
    QString item(qint64 id, const char* name) { return column("sample_regis_group", id, name); }
    QString detail(qint64 id, const char* name) { return column("sample_regis_detail", id, name); }
    QString job(qint64 id, const char* name = "status") { return column("sample_regis", id, name); }
    // Counts over the whole date_entry table, not per job, so the expected numbers cover all lines
    // of the test.
    qint64 milestones(const char* name)
    {
        return count(QStringLiteral("SELECT count(*) FROM date_entry WHERE %1 IS NOT NULL").arg(QLatin1String(name)));
    }
    // The assignments are a piece of raw SQL, so several columns can be set at once, as in
    // "caution = 'Y', detected = 5".
    void set(const char* table, qint64 id, const char* assignments)
    {
        db::execute(
            db(),
            QStringLiteral("UPDATE %1 SET %2 WHERE id = :id").arg(QLatin1String(table), QLatin1String(assignments)),
            {{QStringLiteral(":id"), id}});
    }

    // Builds a new service for each call, so no state in the object can carry over from one action
    // to the next.
    DetailApprovalService service(const QString& role = QStringLiteral("LM"))
    {
        return DetailApprovalService(db(), labUser(role));
    }
    ApprovalActor labUser(const QString& role) const
    {
        ApprovalActor user;
        user.staffId = approver;
        // Both rights are granted whatever the role, so the database tests are not stopped by
        // missing flags; the flag rules are checked in DetailApprovalRules.
        user.labManager = user.finalApprover = true;
        user.role = pelmora::common::Role::fromStored(role);
        return user;
    }

    // Initialized before the constructor's body, which already uses it to insert the approver.
    test::ApprovalData data{db()};
    qint64 approver = 0;
};

// Checks the pure decision functions without a database, hence TEST and not the fixture.
TEST(DetailApprovalRules, TheRecordedDetectionTheKindAndTheRefusedTeamLines)
{
    struct Case {
        const char* name;
        bool detection;
        const char* storedCaution;
        const char* shown;
        // No value means that no detection number is recorded at all, which differs from recording
        // 0.
        std::optional<qint64> recorded;
    };
    // The shown number counts only when a caution was stored before: "2" gives 1 without one and 2
    // + 1 = 3 with one. An empty number is taken as 0, so the last case gives 0 + 1 = 1.
    for (const Case& c : std::vector<Case>{{"no detection flag", false, "Y", "2", std::nullopt},
                                           {"flag, no caution recorded before", true, "", "2", 1},
                                           {"flag and a caution: the number shown plus one", true, "Y", "2", 3},
                                           {"flag and a caution, nothing shown", true, "Y", "", 1}}) {
        ApprovalTarget line;
        line.detection = c.detection;
        line.storedCaution = QString::fromLatin1(c.storedCaution);
        line.detectionNumber = QString::fromLatin1(c.shown);
        EXPECT_EQ(RecordedDetection(line), c.recorded) << c.name;
    }
    using test::ActorOf;
    // The final approver's flag decides before the status: even a search for SE gives Final, where
    // the lab manager gets Assignment. SSD needs no flag for Results, but LM and AsstGM without
    // their own flag get Nothing. An empty status counts as Results.
    EXPECT_EQ(DetailApprovalFor(ActorOf("AsstGM", "JP"), QStringLiteral("SE")), DetailApproval::Final);
    EXPECT_EQ(DetailApprovalFor(ActorOf("LM", "LM"), QStringLiteral("SE")), DetailApproval::Assignment);
    EXPECT_EQ(DetailApprovalFor(ActorOf("SSD", ""), QStringLiteral("AR")), DetailApproval::Results);
    EXPECT_EQ(DetailApprovalFor(ActorOf("LM", "LM"), QString()), DetailApproval::Results);
    EXPECT_EQ(DetailApprovalFor(ActorOf("LM", ""), QStringLiteral("AR")), DetailApproval::Nothing);
    EXPECT_EQ(DetailApprovalFor(ActorOf("AsstGM", "TL"), QStringLiteral("AR")), DetailApproval::Nothing);
    // Both conditions are needed: the line is in RE and it has a team leader's name.
    EXPECT_TRUE(IsTeamResultEntered(QStringLiteral("RE"), QStringLiteral("Anan Chai")));
    EXPECT_FALSE(IsTeamResultEntered(QStringLiteral("RE"), QString()));
    EXPECT_FALSE(IsTeamResultEntered(QStringLiteral("AR"), QStringLiteral("Anan Chai")));
}

// Mixes three lines in RE with one in AR, each on a sample of its own. All four end in A, but
// marks, counters and the result stamp are written for the RE lines alone.
TEST_F(DetailApprovalServiceTest, TheResultApprovalRecordsMarksAndCountersOfResultEnteredLinesOnly)
{
    const qint64 jobId = data.job(QStringLiteral("59/00300"));
    // The three counters start at NULL, 4 and 7, so the test can tell a first count from an
    // increment and from no change.
    const qint64 itemMatrix = data.matrixWithDetections({});
    const qint64 groupMatrix = data.matrixWithGroupDetections(4);
    const qint64 unruledMatrix = data.matrixWithDetections(7);
    // The same spec is used for the three RE lines; its matrix is changed before each insert, so
    // the order of these statements matters.
    test::LineSpec entered;
    entered.matrixMrlId = itemMatrix;
    ApprovalTarget cautioned =
        target(data.itemLine(jobId, QStringLiteral("59-00300"), entered), true, jobId, "59-00300", "RE");
    cautioned.matrixMrlId = itemMatrix;
    cautioned.caution = cautioned.detection = cautioned.applyMrl = true;

    entered.matrixMrlId = groupMatrix;
    const qint64 groupLine = data.groupLine(jobId, QStringLiteral("59-00301"));
    ApprovalTarget halfMrlDetail =
        target(data.detailLine(groupLine, entered), false, jobId, "59-00301", "RE", groupLine);
    halfMrlDetail.matrixMrlId = groupMatrix;
    halfMrlDetail.caution = halfMrlDetail.applyMrl = true; // "1/2" applies too

    entered.matrixMrlId = unruledMatrix;
    ApprovalTarget noRule =
        target(data.itemLine(jobId, QStringLiteral("59-00302"), entered), true, jobId, "59-00302", "RE");
    noRule.matrixMrlId = unruledMatrix;
    noRule.caution = true; // "Apply MRL" empty: the caution is recorded, no counter moves

    // Already past the result approval. It carries all the marks and shares the first line's
    // matrix, so a wrongly counted mark would show there as 2 instead of 1.
    test::LineSpec approvedResult;
    approvedResult.status = QStringLiteral("AR");
    approvedResult.matrixMrlId = itemMatrix;
    ApprovalTarget earlier =
        target(data.itemLine(jobId, QStringLiteral("59-00303"), approvedResult), true, jobId, "59-00303", "AR");
    set("sample_regis_group", earlier.lineId, "caution = 'Y', detected = 5");
    earlier.matrixMrlId = itemMatrix;
    earlier.caution = earlier.detection = earlier.applyMrl = true;

    // A job whose lines another user approved: the sweep marks it too.
    const qint64 approvedElsewhere = data.job(QStringLiteral("59/00309"));
    // The line is in A while its job is not yet, and the job is not among the targets, so only the
    // sweep can bring it to A.
    test::LineSpec approved;
    approved.status = QStringLiteral("A");
    data.itemLine(approvedElsewhere, QStringLiteral("59-00309"), approved);

    const ApprovalRun run = service().approveResults({cautioned, halfMrlDetail, noRule, earlier});
    EXPECT_EQ(run.changed, 4);
    EXPECT_TRUE(run.skippedSamples.isEmpty());
    // A line that goes from RE straight to A skips the steps between, so all three stamps get the
    // same approver. "detected" is 1 because the target has no stored caution.
    for (const auto& [name, value] :
         std::vector<std::pair<const char*, QString>>{{"status", "A"},
                                                      {"caution", "Y"},
                                                      {"detected", "1"},
                                                      {"approve_result_by", QString::number(approver)},
                                                      {"section_manager_approve_by", QString::number(approver)},
                                                      {"lab_manager_approve_by", QString::number(approver)}})
        EXPECT_EQ(item(cautioned.lineId, name), value) << name;
    EXPECT_EQ(data.itemDetections(itemMatrix), 1) << "the cautioned item line only; the AR line moves no counter";
    EXPECT_EQ(detail(halfMrlDetail.lineId, "caution"), QStringLiteral("Y"));
    EXPECT_EQ(detail(halfMrlDetail.lineId, "detected"), QString()) << "no detection flag";
    // The group counter goes from 4 to 5 although the line has no detection flag: caution and
    // applyMrl are enough to move it.
    EXPECT_EQ(data.groupDetections(groupMatrix), 5);
    EXPECT_EQ(item(noRule.lineId, "caution"), QStringLiteral("Y"));
    EXPECT_EQ(data.itemDetections(unruledMatrix), 7);
    EXPECT_EQ(item(earlier.lineId, "status"), QStringLiteral("A"));
    EXPECT_EQ(item(earlier.lineId, "caution"), QStringLiteral("Y"));
    // Still the 5 set above: the detection flag on an AR line writes no new number.
    EXPECT_EQ(item(earlier.lineId, "detected"), QStringLiteral("5"));
    EXPECT_EQ(item(earlier.lineId, "approve_result_by"), QString());
    // The group line was not a target; it follows its one detail line, and the job follows once
    // all its lines are in A.
    EXPECT_EQ(item(groupLine, "status"), QStringLiteral("A"));
    EXPECT_EQ(job(jobId), QStringLiteral("A"));
    EXPECT_EQ(job(approvedElsewhere), QStringLiteral("A"));
    EXPECT_EQ(job(approvedElsewhere, "approved_by"), QString::number(approver)) << "swept";
    // Three result dates for the RE lines against four approval dates, as the AR line gets no
    // result date here. The swept job adds none.
    EXPECT_EQ(milestones("approve_result_date"), 3);
    EXPECT_EQ(milestones("approve_date"), 4);
}

// A line gets the stamps of the steps it has not yet passed: four from RE, three from AR, and one
// from A. All of them end in FA.
TEST_F(DetailApprovalServiceTest, TheFinalApprovalStampsByTheListedStatus)
{
    const qint64 jobId =
        data.job(QStringLiteral("59/00310"), QStringLiteral("L"), {}, QStringLiteral("MA RICE SHIPMENT"));
    struct Case {
        const char* status;
        QStringList stamped;
    };
    const std::vector<Case> cases = {
        {"RE",
         {"approve_result_by", "section_manager_approve_by", "lab_manager_approve_by", "japan_manager_approve_by"}},
        {"AR", {"section_manager_approve_by", "lab_manager_approve_by", "japan_manager_approve_by"}},
        {"A", {"japan_manager_approve_by"}},
    };
    std::vector<ApprovalTarget> lines;
    int sample = 0;
    for (const Case& c : cases) {
        test::LineSpec spec;
        spec.status = QString::fromLatin1(c.status);
        // Kept in a named variable because target() takes a plain pointer into it; the samples
        // become 59-00310 to 59-00312.
        const QByteArray sampleNo = QStringLiteral("59-0031%1").arg(sample++).toLatin1();
        ApprovalTarget line = target(data.itemLine(jobId, QString::fromLatin1(sampleNo), spec), true, jobId,
                                     sampleNo.constData(), c.status);
        // All marks are set to show that the final approval ignores them: the caution column stays
        // empty below.
        line.caution = line.detection = line.applyMrl = true;
        lines.push_back(line);
    }
    // Not handed to the service. Its only line is already in FA, so the sweep has to close the job
    // and stamp it.
    const qint64 finalElsewhere = data.job(QStringLiteral("59/00319"));
    test::LineSpec finalApproved;
    finalApproved.status = QStringLiteral("FA");
    data.itemLine(finalElsewhere, QStringLiteral("59-00319"), finalApproved);

    EXPECT_EQ(service(QStringLiteral("AsstGM")).approveFinal(lines).changed, 3);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Goes through all four columns, so a stamp too many fails as well as a missing one.
        for (const char* stamp : {"approve_result_by", "section_manager_approve_by", "lab_manager_approve_by",
                                  "japan_manager_approve_by"}) {
            const bool expected = cases[i].stamped.contains(QLatin1String(stamp));
            EXPECT_EQ(item(lines[i].lineId, stamp), expected ? QString::number(approver) : QString())
                << cases[i].status << " " << stamp;
        }
        EXPECT_EQ(item(lines[i].lineId, "status"), QStringLiteral("FA"));
        EXPECT_EQ(item(lines[i].lineId, "caution"), QString()) << "no marks";
    }
    EXPECT_EQ(job(jobId), QStringLiteral("FA"));
    EXPECT_EQ(job(finalElsewhere), QStringLiteral("FA"));
    EXPECT_EQ(job(finalElsewhere, "final_approve_by"), QString::number(approver)) << "swept";
}

// Cancels some or all detail lines of a group and checks the group's status and amount, the job's
// status and the counter. Cancelled lines drop out of the roll-up: with one A line cancelled
// beside two in FA, group and job become FA.
TEST_F(DetailApprovalServiceTest, CancelRollsGroupsAndJobsUpAndTakesBackOnlyRecordedCautions)
{
    const qint64 matrix = data.matrixWithGroupDetections({});
    struct Case {
        const char* name;
        QStringList details; // the detail lines' statuses; the first ones are cancelled
        int cancelled;
        const char* listedFirst; // the status the first cancelled line is listed with
        const char* group;
        // The group starts at 99 and each detail has 10, so the result shows how many details were
        // summed: 0, 10 or 20. A remaining 99 means that the amount was not touched.
        const char* amount;
        const char* jobStatus;
        // The expected value also picks the start: 0 starts the counter at NULL, anything else at
        // 2.
        std::optional<qint64> counter;
    };
    // The last case differs in the listed status. Its first line is already cancelled, so although
    // caution and matrix are set as in the others, the counter stays 2, the group stays RE and the
    // job stays P.
    const std::vector<Case> cases = {
        {"every detail: group C, amount 0, job C", {"A", "A"}, 2, "A", "C", "0", "C", 0},
        {"part of them: the amount re-summed", {"A", "A"}, 1, "A", "A", "10", "A", 0},
        {"FA details and one cancelled stay FA", {"A", "FA", "FA"}, 1, "A", "FA", "20", "FA", 0},
        {"a line listed cancelled takes nothing back", {"C", "A"}, 1, "C", "RE", "99", "P", 2},
    };
    int batch = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The matrix is shared by all cases, so its counter is put back before each one.
        db::execute(db(),
                    QStringLiteral("UPDATE matrix_mrl_item_group_values SET detected = :d WHERE matrix_mrl_id = :m"),
                    {{":d", c.counter == 0 ? QVariant() : QVariant(2)}, {":m", matrix}});
        // Two digits padded with zeros give 59/00400, 59/00401 and so on, a separate job for each
        // case.
        const QString batchNo = QStringLiteral("59/004%1").arg(batch++, 2, 10, QLatin1Char('0'));
        const qint64 jobId = data.job(batchNo);
        const qint64 groupLine = data.groupLine(jobId, batchNo);
        set("sample_regis_group", groupLine, "amount = 99");
        std::vector<ApprovalTarget> lines;
        for (int i = 0; i < c.details.size(); ++i) {
            test::LineSpec spec;
            spec.status = c.details[i];
            spec.matrixMrlId = matrix;
            spec.applyMrl = QStringLiteral("Y");
            const qint64 id = data.detailLine(groupLine, spec);
            set("sample_regis_detail", id, "amount = 10, caution = 'Y'");
            if (i < c.cancelled) {
                // Only the first line takes the case's listed status; further cancelled lines are
                // listed as A, which is what they are stored with.
                ApprovalTarget line = target(id, false, jobId, "59-00400", i == 0 ? c.listedFirst : "A", groupLine);
                line.matrixMrlId = matrix;
                line.applyMrl = true;
                // The caution has to be on the target as well as in the row, since the target is
                // what the service is given.
                line.storedCaution = QStringLiteral("Y");
                lines.push_back(line);
            }
        }
        service().cancel(lines);
        EXPECT_EQ(item(groupLine, "status"), QString::fromLatin1(c.group));
        EXPECT_EQ(item(groupLine, "amount").toDouble(), QString::fromLatin1(c.amount).toDouble());
        EXPECT_EQ(job(jobId), QString::fromLatin1(c.jobStatus));
        EXPECT_EQ(data.groupDetections(matrix), c.counter) << "a null counter stays 0, never below";
    }
}

// Sets the two kinds of line side by side in one job: a reworked test line leaves the job in A,
// while a reworked detail line takes its group to RM and the job back to P.
TEST_F(DetailApprovalServiceTest, ReworkOfADetailLineReopensItsGroupAndJob)
{
    const qint64 jobId = data.job(QStringLiteral("59/00330"));
    set("sample_regis", jobId, "status = 'A'");
    test::LineSpec approvedResult;
    approvedResult.status = QStringLiteral("AR");
    const qint64 groupLine = data.groupLine(jobId, QStringLiteral("59-00330"));
    const qint64 detailLine = data.detailLine(groupLine, approvedResult);
    const qint64 itemLine = data.itemLine(jobId, QStringLiteral("59-00331"), approvedResult);

    // Must come before the rework of the detail line, which reopens the job and would hide that
    // this one does not.
    service().rework({target(itemLine, true, jobId, "59-00331", "AR")});
    EXPECT_EQ(item(itemLine, "status"), QStringLiteral("RM"));
    EXPECT_EQ(item(itemLine, "rework_result_by"), QString::number(approver));
    EXPECT_EQ(job(jobId), QStringLiteral("A")) << "a test line changes itself and its sample only";

    service().rework({target(detailLine, false, jobId, "59-00330", "AR", groupLine)});
    EXPECT_EQ(detail(detailLine, "status"), QStringLiteral("RM"));
    EXPECT_EQ(item(groupLine, "status"), QStringLiteral("RM"));
    EXPECT_EQ(job(jobId), QStringLiteral("P"));
}

// The two calls run one after the other. What is tested is that the second works from a list read
// before the first: its targets still say RE while the rows are in A.
TEST_F(DetailApprovalServiceTest, AnApprovalAndACancelOfTheSameLinesFromTwoConnectionsEndInOneState)
{
    const qint64 jobId = data.job(QStringLiteral("59/00340"));
    const qint64 matrix = data.matrixWithDetections(0);
    test::LineSpec entered;
    entered.matrixMrlId = matrix;
    entered.applyMrl = QStringLiteral("Y");
    std::vector<ApprovalTarget> lines;
    for (const char* sample : {"59-00340", "59-00341"}) {
        ApprovalTarget line =
            target(data.itemLine(jobId, QString::fromLatin1(sample), entered), true, jobId, sample, "RE");
        line.matrixMrlId = matrix;
        line.caution = line.applyMrl = true;
        lines.push_back(line);
    }
    const std::unique_ptr<db::Database> other = database().openAnotherConnection();

    EXPECT_EQ(service().approveResults(lines).changed, 2);
    // Gets the same targets unchanged. The listed status no longer fits the stored one, so both
    // lines are skipped and their samples are reported instead of being cancelled.
    const ApprovalRun late = DetailApprovalService(*other, labUser(QStringLiteral("LM"))).cancel(lines);
    EXPECT_EQ(late.changed, 0);
    EXPECT_EQ(late.skippedSamples, (QStringList{QStringLiteral("59-00340"), QStringLiteral("59-00341")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE status = 'A'")), 2);
    // Two cautioned lines took the counter from 0 to 2, and the skipped cancel took nothing back.
    EXPECT_EQ(data.itemDetections(matrix), 2) << "the counters follow the approval that won";
}

// Makes the approval fail in the sweep, after the lines have been handled, to show that line,
// group, job, counter and date changes are undone together.
TEST_F(DetailApprovalServiceTest, AFailingSweepLeavesEverythingAsItWas)
{
    const qint64 jobId = data.job(QStringLiteral("59/00350"));
    const qint64 matrix = data.matrixWithDetections(3);
    test::LineSpec entered;
    entered.matrixMrlId = matrix;
    const qint64 groupLine = data.groupLine(jobId, QStringLiteral("59-00350"));
    ApprovalTarget line = target(data.detailLine(groupLine, entered), false, jobId, "59-00350", "RE", groupLine);
    const qint64 itemLine = data.itemLine(jobId, QStringLiteral("59-00351"), entered);
    ApprovalTarget cautioned = target(itemLine, true, jobId, "59-00351", "RE");
    cautioned.matrixMrlId = matrix;
    cautioned.caution = cautioned.applyMrl = true;
    // The sweep depends on this view. Dropping it beforehand, outside the service's transaction,
    // means that the rollback does not bring it back.
    db::execute(db(), QStringLiteral("DROP VIEW view_approve_all_item"));

    EXPECT_THROW(service().approveResults({line, cautioned}), db::DbError);
    // No transaction may stay open after the exception, or later statements on this connection
    // would run inside it.
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(detail(line.lineId, "status"), QStringLiteral("RE"));
    EXPECT_EQ(item(itemLine, "status"), QStringLiteral("RE"));
    EXPECT_EQ(item(groupLine, "status"), QStringLiteral("RE"));
    EXPECT_EQ(job(jobId), QStringLiteral("P"));
    EXPECT_EQ(data.itemDetections(matrix), 3);
    EXPECT_EQ(milestones("approve_date"), 0);
    // NULL and an empty text both count as untouched, so this finds any sample status that
    // outlived the rollback.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT count(*) FROM sample_regis_group WHERE sample_status IS NOT NULL AND sample_status <> ''")),
              0);
}

} // namespace
} // namespace pelmora::approval
