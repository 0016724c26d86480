/*
 * Walks a table of role, flag and call combinations through the approval services, and checks that
 * an allowed call moves the line to its expected status while a refused one leaves the stored rows
 * as they were. Each table row gets its own job and line, so no row depends on what an earlier one
 * did. run() builds the services for the row's user and makes the one call, and plain SQL then
 * reads the rows back. For a refused call, a text of the stored rows taken before the call is
 * compared with one taken after it.
 */
#include "ApprovalData.h"
#include "approval/ApprovalService.h"
#include "approval/DetailApprovalService.h"
#include "db/Query.h"

#include "support/TestDatabase.h"
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace pelmora::approval {
namespace {

// The calls of the approval services that the approval rights decide.
enum class Call {
    TeamLeaderApproval, // ApprovalService::approveResultsAsTeamLeader
    ApprovalAtOnce,     // ApprovalService::approveResults with the team leader's stamp
    ApprovedResult,     // ApprovalService::approveResults without it
    Assignment,         // ApprovalService::approveAssignment
    TeamLeaderRework,   // ApprovalService::rework by the team leader
    ManagerRework,      // ApprovalService::rework by the manager
    DetailResults,      // DetailApprovalService::approveResults
    DetailFinal,        // DetailApprovalService::approveFinal
    DetailAssignment,   // DetailApprovalService::approveAssignment
    DetailRework,       // DetailApprovalService::rework
    DetailCancel,       // DetailApprovalService::cancel
};

struct RightsCase {
    const char* role;
    const char* flags; // the approval flags of the login: TL, SM, LM, JP
    Call call;
    const char* listed; // the status of the line acted on
    const char* after;  // its status after the call; nullptr: refused, nothing written
};

class ApprovalRightsTest : public pelmora::test::DbTest {
protected:
    // The rows share one staff member and differ only in role and flags, so a different outcome
    // cannot come from the person behind the login.
    ApprovalActor user(const RightsCase& c) const
    {
        return test::ActorOf(QString::fromLatin1(c.role), QString::fromLatin1(c.flags), approver);
    }

    ApprovalRun run(const RightsCase& c, const std::vector<ApprovalTarget>& lines)
    {
        ApprovalService screen(db(), user(c));
        DetailApprovalService detail(db(), user(c));
        // There is no default branch, so a compiler that warns about unhandled enumerators can
        // point to a Call value added without its branch. The return after the switch serves only
        // a value outside the enum.
        switch (c.call) {
        case Call::TeamLeaderApproval:
            return screen.approveResultsAsTeamLeader(lines);
        case Call::ApprovalAtOnce:
            return screen.approveResults(lines, ApprovalService::TeamLeaderStamp::With);
        case Call::ApprovedResult:
            return screen.approveResults(lines, ApprovalService::TeamLeaderStamp::Without);
        case Call::Assignment:
            return screen.approveAssignment(lines);
        case Call::TeamLeaderRework:
            return screen.rework(lines, ReworkBy::TeamLeader);
        case Call::ManagerRework:
            return screen.rework(lines, ReworkBy::Manager);
        case Call::DetailResults:
            return detail.approveResults(lines);
        case Call::DetailFinal:
            return detail.approveFinal(lines);
        case Call::DetailAssignment:
            return detail.approveAssignment(lines);
        case Call::DetailRework:
            return detail.rework(lines);
        case Call::DetailCancel:
            return detail.cancel(lines);
        }
        return {};
    }

    // The text is trimmed so that padding in the column cannot upset the comparison. A missing row
    // gives "<gone>", which equals none of the codes in the table, so a deleted line fails the
    // check instead of passing for an empty status.
    QString status(qint64 line)
    {
        db::Query q(db(), QStringLiteral("SELECT status FROM sample_regis_group WHERE id = :id"));
        q.bind(QStringLiteral(":id"), line).exec();
        return q.next() ? q.text(0).trimmed() : QStringLiteral("<gone>");
    }

    // Every column of the line, its job and the sample's milestones, to see that nothing was written.
    QString stored(qint64 line, qint64 job, const QString& sampleNo)
    {
        QStringList values;
        // Adds the values of all rows found to the one list, in the order of the calls below. The
        // SQL has to name its parameter :key.
        const auto read = [&](const char* sql, const QVariant& key) {
            db::Query q(db(), QString::fromLatin1(sql));
            q.bind(QStringLiteral(":key"), key).exec();
            while (q.next()) {
                // The column count comes from the result itself, so a column added to a table is
                // compared without a change here.
                for (int column = 0; column < q.raw().record().count(); ++column)
                    values << q.value(column).toString();
            }
        };
        read("SELECT * FROM sample_regis_group WHERE id = :key", line);
        read("SELECT * FROM sample_regis WHERE id = :key", job);
        read("SELECT * FROM date_entry WHERE sample_no = :key", sampleNo);
        return values.join(QLatin1Char('|'));
    }

    // Has to stay declared before approver, whose initializer uses it: members are initialized in
    // the order of their declaration.
    test::ApprovalData data{db()};
    qint64 approver =
        data.staff(QStringLiteral("AP1"), QStringLiteral("Approver"), QStringLiteral("LM"), data.chemistry());
};

TEST_F(ApprovalRightsTest, TheServicesRefuseWhatTheRoleOrTheTabsFlagDoesNotAllowAndWriteNothing)
{
    using enum Call;
    // The first two rows differ only in the role and the first and third only in the flags, so a
    // failure tells which of the two checks broke. The closing SSD rows carry no flags and still
    // succeed: for that role the flags do not decide these calls.
    const std::vector<RightsCase> cases = {
        {"TL", "TL", TeamLeaderApproval, "RE", "AR"},
        {"SM", "TL", TeamLeaderApproval, "RE", nullptr},    // the role: only a team leader approves to AR
        {"TL", "SM LM", TeamLeaderApproval, "RE", nullptr}, // the flag: the team-leader tab is not the user's
        {"XYZ", "TL", TeamLeaderApproval, "RE", nullptr},   // a code outside the twelve
        {"SM", "TL", ApprovalAtOnce, "RE", "A"},
        {"TL", "TL", ApprovalAtOnce, "RE", nullptr},
        {"LM", "SM", ApprovedResult, "AR", "A"},
        {"SM", "TL", ApprovedResult, "AR", nullptr},
        {"AsstGM", "SM", Assignment, "SE", "P"},
        {"SM", "LM JP", Assignment, "SE", nullptr},
        {"Chm", "TL", TeamLeaderRework, "RE", "RR"},
        {"TL", "LM", TeamLeaderRework, "RE", nullptr},
        {"SM", "SM", ManagerRework, "AR", "RM"},
        {"SM", "TL", ManagerRework, "AR", nullptr},
        {"LM", "LM", DetailResults, "RE", "A"},
        {"AsstGM", "JP", DetailResults, "RE", nullptr},
        {"AsstGM", "JP", DetailFinal, "RE", "FA"},
        {"LM", "LM JP", DetailFinal, "RE", nullptr},
        {"LM", "JP", DetailAssignment, "SE", "P"},
        {"AsstGM", "LM JP", DetailAssignment, "SE", nullptr},
        {"AsstGM", "JP", DetailRework, "AR", "RM"},
        {"LM", "LM", DetailCancel, "A", "C"},
        {"AsstGM", "JP", DetailCancel, "A", "C"}, // the final tab's Detail opens the window too
        // The detail window opens from the lab and final tabs only: without their flags it is not
        // the user's, whatever the role.
        {"LM", "", DetailCancel, "A", nullptr},
        {"LM", "TL SM", DetailResults, "RE", nullptr},
        {"AsstGM", "SM", DetailFinal, "RE", nullptr},
        {"Chm", "", DetailResults, "RE", nullptr},
        {"RC", "", DetailRework, "AR", nullptr},
        {"Cert", "", DetailCancel, "A", nullptr},
        {"RC", "", DetailAssignment, "SE", nullptr},
        {"SSD", "", TeamLeaderApproval, "RE", "AR"},
        {"SSD", "", DetailFinal, "RE", "FA"},
        {"SSD", "", DetailCancel, "A", "C"},
    };
    int number = 0;
    for (const RightsCase& c : cases) {
        // The counter is raised here and reused for the job number and the message, so this line
        // has to come first. The first row becomes sample 74-00001 of job 74/00001, and reports as
        // case 1.
        const QString sampleNo = QStringLiteral("74-%1").arg(++number, 5, 10, QLatin1Char('0'));
        const qint64 jobId = data.job(QStringLiteral("74/%1").arg(number, 5, 10, QLatin1Char('0')));
        test::LineSpec spec;
        spec.status = QString::fromLatin1(c.listed);
        const qint64 line = data.itemLine(jobId, sampleNo, spec);
        ApprovalTarget target;
        target.lineId = line;
        target.isGroupLine = true;
        target.jobId = jobId;
        target.sampleNo = sampleNo;
        // Equals the status just stored, so the call sees an up-to-date listing and not a line
        // that changed in the meantime.
        target.listedStatus = spec.status;

        // Has to be taken before the call, as it is the only record of what the rows held.
        const QString before = stored(line, jobId, sampleNo);
        const ApprovalRun result = run(c, {target});
        const QString name =
            QStringLiteral("%1 [%2] case %3").arg(QLatin1String(c.role), QLatin1String(c.flags)).arg(number);
        if (c.after) {
            EXPECT_FALSE(result.refusal) << qPrintable(name);
            EXPECT_EQ(status(line), QString::fromLatin1(c.after)) << qPrintable(name);
        } else {
            // An ASSERT and not an EXPECT, because the refusal is dereferenced just below. A
            // failure here ends the test, the rows still to come included.
            ASSERT_TRUE(result.refusal) << qPrintable(name);
            // Only the shared opening of the message is fixed; the rest may differ from call to
            // call.
            EXPECT_TRUE(result.refusal->startsWith(QStringLiteral("You are not allowed to ")))
                << qPrintable(*result.refusal);
            EXPECT_EQ(result.changed, 0) << qPrintable(name);
            // Catches more than a changed status: a stamp or a date written to the line, its job
            // or the sample's milestones would differ as well.
            EXPECT_EQ(stored(line, jobId, sampleNo), before) << qPrintable(name);
        }
    }
}

} // namespace
} // namespace pelmora::approval
