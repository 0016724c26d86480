/*
 * Drives the approval screen as a logged-in user: ticks jobs, clicks the approve, cancel and
 * search buttons, and checks the message boxes, the stored job status and the refilled lists. Jobs
 * must be in the database before open(), because the tests expect to find them in the tab straight
 * afterwards. The prompter records the boxes shown and supplies the answers, so no click waits for
 * a person. Changes made straight in the database stand in for another user or a failing update.
 */
#include "ApprovalScreen.h"
#include "approval/ui/JobTab.h"
#include "db/Query.h"
#include "widgets/QueryTableModel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace pelmora::approval::test {
namespace {

using widgets::MessageAnswer;
using widgets::MessageKind;

class JobTabActionsTest : public ApprovalScreenTest {
protected:
    // Job and item line get the same status. The line's sample number is built from the last five
    // characters of the batch, so batch 73/00500 gets sample 73-00500.
    qint64 jobIn(const char* batch, const char* status, const char* maSbs = "N/A")
    {
        const qint64 job = data.job(QString::fromLatin1(batch), QStringLiteral("L"), {}, QString::fromLatin1(maSbs));
        db::execute(db(), QStringLiteral("UPDATE sample_regis SET status = :status WHERE id = :id"),
                    {{":status", status}, {":id", job}});
        LineSpec spec;
        spec.status = QString::fromLatin1(status);
        data.itemLine(job, QStringLiteral("73-%1").arg(QString::fromLatin1(batch).right(5)), spec);
        return job;
    }
    // Reads the status from the database and not from the list on screen, so it shows what was
    // really stored. Trimming keeps padding blanks from affecting the comparison.
    QString jobStatus(qint64 job)
    {
        db::Query q(db(), QStringLiteral("SELECT status FROM sample_regis WHERE id = :id"));
        q.bind(QStringLiteral(":id"), job);
        return q.scalar()->toString().trimmed();
    }
    // Compares title and text exactly, including doubled and trailing blanks, so the expected
    // strings must keep them. Clearing the prompter at the end means that the next call can't be
    // satisfied by an old box. A failed ASSERT here leaves this helper but not the calling test.
    void expectQuestion(const char* title, const char* text)
    {
        ASSERT_FALSE(prompter.empty());
        EXPECT_EQ(prompter.last().title, QString::fromLatin1(title));
        EXPECT_EQ(prompter.last().text, QString::fromLatin1(text));
        EXPECT_EQ(prompter.last().kind, MessageKind::InformationQuestion);
        prompter.clear();
    }
};

TEST_F(JobTabActionsTest, TheLabManagerApprovesAndCancelsAssignmentsAfterHisYes)
{
    const qint64 approved = jobIn("73/00500", "SE");
    const qint64 cancelled = jobIn("73/00501", "SE");
    logIn(QStringLiteral("LM"), QStringLiteral("LM"));
    ASSERT_TRUE(open());
    ui::JobTab* lab = screen->labTab();
    control<QTabBar>("SSTab1")->setCurrentIndex(0); // "Sample Entered"
    ASSERT_EQ(lab->jobs()->totalRows(), 2);

    // Nothing is ticked yet, so the click must end in the request to select a job.
    control<QPushButton>("cmd_lab_approve")->click();
    expectQuestion("Warning ", "Please select job  ");

    lab->jobs()->setChecked(lab->jobs()->rowOfId(approved), true);
    // The queued No applies to the next question. The later clicks queue no answer and still go
    // through, so the prompter agrees by default.
    prompter.answerNext({MessageAnswer::No});
    control<QPushButton>("cmd_lab_approve")->click();
    expectQuestion("Confirm", "Are you sure you want to  approve assignment ?    ");
    EXPECT_EQ(jobStatus(approved), QStringLiteral("SE"));

    // Ticks the job again so that the second attempt doesn't depend on whether the tick survived
    // the No.
    lab->jobs()->setChecked(lab->jobs()->rowOfId(approved), true);
    control<QPushButton>("cmd_lab_approve")->click();
    expectQuestion("Confirm", "Are you sure you want to  approve assignment ?    ");
    EXPECT_EQ(jobStatus(approved), QStringLiteral("P"));
    ASSERT_EQ(lab->jobs()->totalRows(), 1) << "the list was searched again";

    // The approved job has moved to P and left this list, so ticking everything selects just the
    // job that is to be cancelled.
    lab->jobs()->setAllChecked(true);
    control<QPushButton>("cmd_lab_cancel")->click();
    expectQuestion("Confirm", "Are you sure you want to  cancel assignment ?    ");
    EXPECT_EQ(jobStatus(cancelled), QStringLiteral("CA"));
}

TEST_F(JobTabActionsTest, TheFinalApproverCancelsAJobAndSeesTheCancelledList)
{
    // The shipment text matters: the final approver's list leaves out jobs without it.
    const qint64 job = jobIn("73/00510", "A", "MA RICE SHIPMENT");
    logIn(QStringLiteral("JP"), QStringLiteral("JP"));
    ASSERT_TRUE(open());
    ui::JobTab* finals = screen->japanTab();
    ASSERT_EQ(finals->jobs()->totalRows(), 1);
    EXPECT_FALSE(control<QPushButton>("cmd_jp_app")->isEnabled());

    finals->jobs()->setAllChecked(true);
    control<QPushButton>("cmd_jp_cancel")->click();
    expectQuestion("Confirm", "Are you sure you want to cancel job ?    ");
    EXPECT_EQ(jobStatus(job), QStringLiteral("C"));
    EXPECT_EQ(finals->jobs()->totalRows(), 1) << "the tab lists the cancelled jobs";
    EXPECT_EQ(control<QTabBar>("SSTab2")->currentIndex(), 2) << "the status tabs stay where they were";
}

TEST_F(JobTabActionsTest, TheFirstFailingJobStopsTheRunAndKeepsTheJobsBeforeIt)
{
    QList<qint64> jobs; // listed newest first, so approved from the last one created
    // The jobs must be created before the trigger below, because jobIn itself updates sample_regis
    // and the trigger would refuse that update for 73/00603.
    for (const char* batch : {"73/00601", "73/00602", "73/00603", "73/00604", "73/00605"})
        jobs << jobIn(batch, "SE");
    // The update of the third job listed is refused by the database.
    if (db().dialect().isPostgres()) {
        // PostgreSQL needs a separate function that the trigger then calls, while SQLite takes the
        // trigger body inline. Both variants raise an error when the row of batch 73/00603 is
        // updated. The doubled quotes are one quote each inside the quoted function body.
        db::Query(db(), QStringLiteral("CREATE FUNCTION refuse_job() RETURNS trigger LANGUAGE plpgsql"
                                       " AS 'BEGIN RAISE EXCEPTION ''job refused''; END'"))
            .exec();
        db::Query(db(), QStringLiteral("CREATE TRIGGER refuse_job BEFORE UPDATE ON sample_regis FOR EACH ROW"
                                       " WHEN (OLD.batch_no = '73/00603') EXECUTE FUNCTION refuse_job()"))
            .exec();
    } else {
        db::Query(db(), QStringLiteral(
                            "CREATE TRIGGER refuse_job BEFORE UPDATE ON sample_regis WHEN OLD.batch_no = '73/00603'"
                            " BEGIN SELECT RAISE(ABORT, 'job refused'); END"))
            .exec();
    }
    logIn(QStringLiteral("LM"), QStringLiteral("LM"));
    ASSERT_TRUE(open());
    control<QTabBar>("SSTab1")->setCurrentIndex(0); // "Sample Entered"
    ui::JobTab* lab = screen->labTab();
    ASSERT_EQ(lab->jobs()->totalRows(), 5);

    lab->jobs()->setAllChecked(true);
    control<QPushButton>("cmd_lab_approve")->click();
    // The first box is the confirming question, the second the error that ended the run.
    ASSERT_EQ(prompter.boxes().size(), 2);
    EXPECT_EQ(prompter.last().title, QStringLiteral("Error!"));
    EXPECT_TRUE(prompter.last().text.startsWith(QStringLiteral("JBL73/00603: "))) << prompter.last().text.toStdString();
    EXPECT_EQ(prompter.last().kind, MessageKind::Warning);
    // Indexed in order of creation, the reverse of the run. The run takes 73/00605 and 73/00604 to
    // P, fails on 73/00603 and never reaches 73/00602 and 73/00601, which leaves SE, SE, SE, P, P.
    const QStringList expected = {"SE", "SE", "SE", "P", "P"};
    for (int i = 0; i < jobs.size(); ++i)
        EXPECT_EQ(jobStatus(jobs[i]), expected[i]) << i;
    // The failed update must not leave a transaction open, or later work on this connection would
    // run inside it.
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(JobTabActionsTest, AJobCancelledByAnotherUserMeanwhileIsSkippedAndNamed)
{
    const qint64 started = jobIn("73/00610", "SE");
    const qint64 cancelled = jobIn("73/00611", "SE");
    logIn(QStringLiteral("LM"), QStringLiteral("LM"));
    ASSERT_TRUE(open());
    control<QTabBar>("SSTab1")->setCurrentIndex(0);
    ui::JobTab* lab = screen->labTab();
    lab->jobs()->setAllChecked(true);
    // The change comes after the list was filled and ticked, so the screen still offers the job as
    // SE. Approving must compare with the stored status; otherwise CA would be overwritten with P.
    db::execute(db(), QStringLiteral("UPDATE sample_regis SET status = 'CA' WHERE id = :id"), {{":id", cancelled}});

    control<QPushButton>("cmd_lab_approve")->click();
    EXPECT_EQ(prompter.last().text, QStringLiteral("JBL73/00611 already changed by another user, please search again"));
    EXPECT_EQ(jobStatus(started), QStringLiteral("P"));
    EXPECT_EQ(jobStatus(cancelled), QStringLiteral("CA"));
}

TEST_F(JobTabActionsTest, AnInvalidDateStopsTheJobSearchAtItsBox)
{
    logIn(QStringLiteral("LM"), QStringLiteral("LM"));
    ASSERT_TRUE(open());
    auto* from = control<QLineEdit>("msk_lab_FRec");
    // The text has the shape of a date, but February has no day 31, so a check of the pattern
    // alone would let it pass.
    from->setText(QStringLiteral("31-02-2026"));
    control<QPushButton>("cmd_lab_search")->click();
    ASSERT_FALSE(prompter.empty());
    EXPECT_EQ(prompter.last().text, QStringLiteral("Date is invalid format date "));
}

} // namespace
} // namespace pelmora::approval::test
