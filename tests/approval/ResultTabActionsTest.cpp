/*
 * Presses the real controls of the approval screen and reads the result back from
 * sample_regis_group, so the tests cover both the question the user sees and the status that is
 * written. A test stores its lines under the fixture's job, logs in with a role and then opens the
 * screen. Clicks run through a scripted prompter that records the boxes and supplies the answers;
 * expectBox checks the latest box and empties the record for the next click.
 */
#include "ApprovalScreen.h"
#include "approval/ui/ApprovalLinesModel.h"
#include "approval/ui/ResultTab.h"
#include "db/Query.h"
#include "reporting/ui/frmReportViewer.h"
#include "support/ViewerWatch.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

namespace pelmora::approval::test {
namespace {

using widgets::MessageAnswer;
using widgets::MessageKind;

class ResultTabActionsTest : public ApprovalScreenTest {
protected:
    // A marked result (a caution) of the chemistry section in the given status.
    qint64 addLine(const char* status, const char* sampleNo)
    {
        LineSpec spec;
        spec.status = QString::fromLatin1(status);
        spec.result = QStringLiteral("0.2");
        spec.mrlValue = 0.1;
        spec.applyMrl = QStringLiteral("Y");
        return data.itemLine(job, QString::fromLatin1(sampleNo), spec);
    }
    // Asks the table instead of the list model, so the check still works once a line has left the
    // list. The id must come from addLine, because the scalar is dereferenced on the assumption
    // that the row exists.
    QString status(qint64 line)
    {
        db::Query q(db(), QStringLiteral("SELECT status FROM sample_regis_group WHERE id = :id"));
        q.bind(QStringLiteral(":id"), line);
        return q.scalar()->toString().trimmed();
    }
    // Clears the record at the end, so a later call cannot be met by a box from an earlier click.
    // The ASSERT leaves just this helper when no box was shown; the calling test goes on.
    void expectBox(const char* title, const char* text)
    {
        ASSERT_FALSE(prompter.empty());
        EXPECT_EQ(prompter.last().title, QString::fromLatin1(title));
        EXPECT_EQ(prompter.last().text, QString::fromLatin1(text));
        EXPECT_EQ(prompter.last().kind, MessageKind::InformationQuestion);
        prompter.clear();
    }

    qint64 job = data.job(QStringLiteral("73/00600"));
};

TEST_F(ResultTabActionsTest, TheSectionManagerApprovesTheTickedResultsAfterHisYes)
{
    const qint64 line = addLine("AR", "73-00601");
    logIn(QStringLiteral("SM"), QStringLiteral("SM"));
    ASSERT_TRUE(open());
    ui::ResultTab* section = screen->sectionTab();
    ASSERT_EQ(section->lines()->lineCount(), 1);
    auto* approve = control<QPushButton>("cmd_sm_approve");
    auto* checkAll = control<QCheckBox>("Check1");

    approve->click();
    expectBox("Warning ", "Please select items  ");
    EXPECT_EQ(status(line), QStringLiteral("AR"));

    checkAll->setChecked(true);
    prompter.answerNext({MessageAnswer::No});
    approve->click();
    expectBox("Confirm", "Are you sure you want to approve result ?    ");
    EXPECT_EQ(status(line), QStringLiteral("AR"));
    EXPECT_EQ(section->lines()->lineCount(), 1);

    // The refusal kept both the tick and the line, so this click asks again without a new tick. No
    // answer is queued this time, and the status A below shows that the prompter then agrees.
    approve->click();
    expectBox("Confirm", "Are you sure you want to approve result ?    ");
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(status(line), QStringLiteral("A"));
    EXPECT_EQ(section->lines()->lineCount(), 0) << "the list was searched again";
    EXPECT_FALSE(checkAll->isChecked());
}

TEST_F(ResultTabActionsTest, ATeamLeaderSendsResultsBackAndApprovesOthers)
{
    logIn(QStringLiteral("TL"), QStringLiteral("TL"));
    // Reads the staff id from state, so it has to follow logIn.
    data.team(state.CurrentStaffId, QStringLiteral("N"), {data.defaultMethod()});
    const qint64 reworked = addLine("RE", "73-00602");
    const qint64 approved = addLine("RE", "73-00603");
    ASSERT_TRUE(open());
    ui::ApprovalLinesModel* lines = screen->teamLeaderTab()->lines();
    ASSERT_EQ(lines->lineCount(), 2);

    // The order of the two rows is not assumed: the tick goes to row 0 if that holds the line to
    // be reworked, else to row 1.
    lines->setData(lines->index(lines->line(0).lineId == reworked ? 0 : 1, 0), Qt::Checked, Qt::CheckStateRole);
    control<QPushButton>("cmd_tl_rework")->click();
    expectBox("Confirm", "Are you sure you want to rework result ?    ");
    EXPECT_EQ(status(reworked), QStringLiteral("RR"));
    ASSERT_EQ(lines->lineCount(), 1);

    control<QCheckBox>("Check1TL")->setChecked(true);
    control<QPushButton>("cmd_tl_approve")->click();
    expectBox("Confirm", "Are you sure you want to approve result ?    ");
    EXPECT_EQ(status(approved), QStringLiteral("AR"));
    EXPECT_EQ(lines->lineCount(), 0);
}

TEST_F(ResultTabActionsTest, ALineChangedMeanwhileIsNamedAfterTheApproval)
{
    const qint64 kept = addLine("AR", "73-00604");
    const qint64 changed = addLine("AR", "73-00605");
    logIn(QStringLiteral("SM"), QStringLiteral("SM"));
    ASSERT_TRUE(open());
    // Changes the row behind the open screen: the list was loaded with AR while the table now says
    // RM, so the approval has to go by the stored status when it writes.
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET status = 'RM' WHERE id = :id"), {{":id", changed}});

    control<QCheckBox>("Check1")->setChecked(true);
    control<QPushButton>("cmd_sm_approve")->click();
    // The first box is the question, the second names the line that was skipped; the other line is
    // approved all the same.
    ASSERT_EQ(prompter.boxes().size(), 2);
    EXPECT_EQ(prompter.last().text, QStringLiteral("73-00605 already changed by another user, please search again"));
    EXPECT_EQ(status(kept), QStringLiteral("A"));
    EXPECT_EQ(status(changed), QStringLiteral("RM"));
}

TEST_F(ResultTabActionsTest, AButtonTheRuleSwitchedOffWritesNothingEvenWhenPressed)
{
    const qint64 line = addLine("RE", "73-00606");
    logIn(QStringLiteral("SM"), QStringLiteral("SM"));
    ASSERT_TRUE(open());
    auto* approve = control<QPushButton>("cmd_sm_approve");
    control<QTabBar>("SSTab3")->setCurrentIndex(3); // "Result Entered": the section manager has no action
    ASSERT_EQ(screen->sectionTab()->lines()->lineCount(), 1);
    ASSERT_FALSE(approve->isEnabled());

    // QAbstractButton::click() does nothing on a disabled button, so the test enables it by hand;
    // the handler itself must then refuse, without even a question.
    approve->setEnabled(true);
    control<QCheckBox>("Check1")->setChecked(true);
    approve->click();
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(status(line), QStringLiteral("RE"));
}

TEST_F(ResultTabActionsTest, MrlPrintsTheCautionsOfTheListedStatusAndFilters)
{
    // Of the three lines just the first meets both conditions: 73-00612 is approved but not
    // flagged by the update below, and 73-00613 is still AR.
    const qint64 cautioned = addLine("A", "73-00611");
    addLine("A", "73-00612");
    addLine("AR", "73-00613");
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET caution = 'Y' WHERE id = :id"),
                {{":id", cautioned}});
    logIn(QStringLiteral("SM"), QStringLiteral("SM"));
    ASSERT_TRUE(open());
    auto* mrl = control<QPushButton>("cmd_sm_mrl");
    EXPECT_FALSE(mrl->isEnabled()) << "not on the approved results";
    control<QTabBar>("SSTab3")->setCurrentIndex(5); // "Approved"
    ASSERT_TRUE(mrl->isEnabled());

    mrl->click();
    reporting::ui::frmReportViewer* viewer = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        viewer = viewer ? viewer : qobject_cast<reporting::ui::frmReportViewer*>(window);
    ASSERT_TRUE(viewer) << prompter.lastText().toStdString();
    EXPECT_FALSE(viewer->isModal());
    pelmora::test::WaitUntilWhole(*viewer);
    const QString text = viewer->report().text();
    // The expected date is read from the screen's own box, so the check does not depend on the day
    // of the run.
    const QString from = control<QLineEdit>("msk_sec_FRec")->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Status : Approved;Receive date from : %1;").arg(from)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Either : Yes;"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("73-00611"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("73-00612"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("73-00613"))) << text.toStdString();
}

} // namespace
} // namespace pelmora::approval::test
