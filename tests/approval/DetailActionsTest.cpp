/*
 * Drives the approval detail window through its own buttons, against a real test database and a
 * prompter that records message boxes and hands back queued answers. A test inserts its lines
 * first, because openOn runs the search that fills the list; it then ticks rows in the list model,
 * clicks, and compares the boxes shown, the stored statuses and the DialogAccepted flag. The
 * prompter is emptied at the end of openOn, so what texts() returns belongs to the action under
 * test.
 */
#include "ApprovalScreen.h"
#include "approval/ui/DetailLinesModel.h"
#include "db/Query.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pelmora::approval::test {
namespace {

using ui::frmitemreworks;
using widgets::MessageAnswer;

class DetailActionsTest : public ApprovalScreenTest {
protected:
    // The window as a user of the role opens it, with the approval flags that the role's account
    // carries unless others are given.
    frmitemreworks* openOn(const QString& role, const QString& status, std::optional<QString> flags = std::nullopt)
    {
        // A role other than LM and AsstGM gets an empty flag string, which is how the SSD cases
        // run. Flags passed by the caller replace this default, even when they are empty, since
        // value_or looks only at whether a value is present.
        const QString ofTheRole = role == QLatin1String("LM")       ? QStringLiteral("LM")
                                  : role == QLatin1String("AsstGM") ? QStringLiteral("JP")
                                                                    : QString();
        logIn(role, flags.value_or(ofTheRole));
        frmitemreworks* window = openDetail();
        window->chk_either->setChecked(false);
        window->cbojobtype->setEditText(QStringLiteral("ALL"));
        window->cbo_task_status->setEditText(status);
        // The filters must be set before this click, as it runs the search and later actions
        // depend on what that search listed.
        window->cmd_print_report2->click();
        prompter.clear();
        return window;
    }

    // Ticks through the model, row by row, so Check1 is left alone.
    void tickAll(frmitemreworks* window)
    {
        for (int row = 0; row < window->lines()->lineCount(); ++row)
            window->lines()->setChecked(row, true);
    }

    // Reads sample_regis_group, so it suits test lines and not detail lines. A missing row gives
    // an empty string, which fails a comparison with any real status.
    QString lineStatus(qint64 id)
    {
        db::Query q(db(), QStringLiteral("SELECT status FROM sample_regis_group WHERE id = :id"));
        q.bind(QStringLiteral(":id"), id).exec();
        return q.next() ? q.text(0).trimmed() : QString();
    }

    // Title and text are joined as they are, so blanks count: in "Confirm | Are you sure" one
    // blank ends the title and another begins the text.
    QStringList texts() const
    {
        QStringList shown;
        for (const widgets::MessageBoxRequest& box : prompter.boxes())
            shown << box.title + QLatin1Char('|') + box.text;
        return shown;
    }

    // This initializer runs after the base fixture is built, so data is ready, and each test gets
    // its own job.
    qint64 job = data.job(QStringLiteral("59/00500"));
};

// One line belongs to a team's method and two do not. The refusal is reported first, then the
// confirmation covers the rest; with no answer queued, the prompter's default lets the approval go
// ahead. After the reload just the refused line still matches "Result Entered", so three rows
// become one.
TEST_F(DetailActionsTest, ATeamsResultEnteredLineIsRefusedAndTheRestApproved)
{
    const qint64 teamMethod = data.method(QStringLiteral("M2"));
    data.team(data.staff(QStringLiteral("TL1"), QStringLiteral("Anan Chai"), QStringLiteral("TL"), data.chemistry()),
              QStringLiteral("Y"), {teamMethod});
    LineSpec team;
    team.methodId = teamMethod;
    const qint64 refused = data.itemLine(job, QStringLiteral("59-00500"), team);
    const qint64 first = data.itemLine(job, QStringLiteral("59-00501"));
    const qint64 second = data.itemLine(job, QStringLiteral("59-00502"));
    frmitemreworks* window = openOn(QStringLiteral("LM"), QStringLiteral("Result Entered"));
    ASSERT_EQ(window->lines()->lineCount(), 3);
    tickAll(window);
    // Set so that its clearing by the reload can be seen. In Qt setChecked does not emit
    // clicked(), so the rows are ticked in the model as well.
    window->Check1->setChecked(true);
    window->lines()->setAllChecked(true);

    QSignalSpy decided(window, &frmitemreworks::linesDecided); // the approval screen's lists follow it
    window->cmd_lab_approve->click();
    EXPECT_EQ(decided.count(), 1);
    EXPECT_EQ(texts(),
              (QStringList{"Information|There are 1 team's items in 'Result Entered' status you can not approve ",
                           "Confirm | Are you sure to apporve items "}));
    EXPECT_EQ(lineStatus(refused), QStringLiteral("RE"));
    EXPECT_EQ(lineStatus(first), QStringLiteral("A"));
    EXPECT_EQ(lineStatus(second), QStringLiteral("A"));
    EXPECT_EQ(window->lines()->lineCount(), 1) << "listed again";
    EXPECT_FALSE(window->Check1->isChecked());
    EXPECT_TRUE(state.handOff.DialogAccepted);
}

// Every confirmation is answered No, so the cases pin the wording and the flag without a write.
// DialogAccepted is therefore no proof of a change: a cancel with nothing ticked leaves it true
// after a mere warning, while a declined final approval leaves it false.
TEST_F(DetailActionsTest, QuestionsAndEndingsByRoleAndButton)
{
    data.itemLine(job, QStringLiteral("59-00500"));
    struct Case {
        const char* name;
        const char* role;
        const char* status;
        const char* button;
        bool tick;
        QStringList boxes;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"approve, nothing ticked",
         "LM",
         "Result Entered",
         "cmd_lab_approve",
         false,
         {"Information|Please select items  "},
         false},
        {"assignment asked with nothing ticked",
         "LM",
         "Sample Entered",
         "cmd_lab_approve",
         false,
         {"Confirm|Are you sure you want to approve assignment ?    "},
         true},
        {"final approval",
         "AsstGM",
         "Result Entered",
         "cmd_lab_approve",
         true,
         {"Confirm | Are you sure to apporve items "},
         false},
        {"rework by the assistant general manager",
         "AsstGM",
         "Result Entered",
         "cmd_lab_rework",
         true,
         {"Confirm | Are you sure to rework items"},
         true},
        {"rework by the lab manager",
         "LM",
         "Result Entered",
         "cmd_lab_rework",
         true,
         {"Confirm | Are you sure to rework items "},
         true},
        {"cancel, nothing ticked",
         "SSD",
         "Result Entered",
         "cmd_lab_cancel",
         false,
         {"Warning |Please select items  "},
         true},
        {"cancel",
         "SSD",
         "Result Entered",
         "cmd_lab_cancel",
         true,
         {"Confirm | Are you sure you want to cancel items "},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round logs in as another role, so the windows of the round before are closed and
        // the old screen pointer is dropped first.
        if (registry)
            registry->closeAllWindows();
        screen = nullptr;
        frmitemreworks* window = openOn(QString::fromLatin1(c.role), QString::fromLatin1(c.status));
        // Reset after opening, so that a true value can come only from the click.
        state.handOff.DialogAccepted = false;
        if (c.tick)
            tickAll(window);
        prompter.answerNext({MessageAnswer::No});
        // click() does nothing on a disabled button, so the expected boxes also show that the role
        // has this button enabled.
        window->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        EXPECT_EQ(texts(), c.boxes);
        EXPECT_EQ(state.handOff.DialogAccepted, c.accepted);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE status <> 'RE'")), 0)
            << "nothing written";
    }
}

// The window is the lab manager's and the final approver's: for a role without their flags its
// buttons stay off and a click that reaches a handler anyway asks nothing and writes nothing.
TEST_F(DetailActionsTest, AUserWithoutTheFlagsOfTheDetailButtonsTabsActsOnNothing)
{
    const qint64 line = data.itemLine(job, QStringLiteral("59-00500"));
    // LM is in the list on purpose: with the flags "TL SM" even the lab manager's role gives no
    // right to act.
    for (const char* role : {"LM", "Chm", "RC"}) {
        SCOPED_TRACE(role);
        if (registry)
            registry->closeAllWindows();
        screen = nullptr;
        frmitemreworks* window =
            openOn(QString::fromLatin1(role), QStringLiteral("Result Entered"), QStringLiteral("TL SM"));
        ASSERT_EQ(window->lines()->lineCount(), 1);
        tickAll(window);
        // The signal is emitted directly because click() would stop at the disabled button and
        // never reach the handler's own check.
        for (QPushButton* button : {window->cmd_lab_approve, window->cmd_lab_rework, window->cmd_lab_cancel}) {
            EXPECT_FALSE(button->isEnabled()) << qPrintable(button->objectName());
            emit button->clicked(); // as if it were pressed anyway
        }
        EXPECT_TRUE(prompter.empty());
        EXPECT_EQ(lineStatus(line), QStringLiteral("RE"));
    }
}

// The list was searched as "Sample Entered" and the box is changed without a new search. The click
// still asks for the assignment and takes the line from SE to P.
TEST_F(DetailActionsTest, TheKindComesFromTheLastSearchNotFromTheStatusBoxAtTheClick)
{
    LineSpec entered;
    entered.status = QStringLiteral("SE");
    const qint64 line = data.itemLine(job, QStringLiteral("59-00500"), entered);
    frmitemreworks* window = openOn(QStringLiteral("LM"), QStringLiteral("Sample Entered"));
    ASSERT_EQ(window->lines()->lineCount(), 1);
    tickAll(window);
    window->cbo_task_status->setEditText(QStringLiteral("Approved Result"));

    window->cmd_lab_approve->click();
    // Has to stop the test here, since first() on an empty list is undefined.
    ASSERT_FALSE(prompter.empty());
    EXPECT_EQ(prompter.boxes().first().text, QStringLiteral("Are you sure you want to approve assignment ?    "));
    EXPECT_EQ(lineStatus(line), QStringLiteral("P"));
}

} // namespace
} // namespace pelmora::approval::test
