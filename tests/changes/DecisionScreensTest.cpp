/*
 * Drives the request approval screens, their single-request dialogs and the menu that opens them,
 * and checks both what the widgets show and what ends up in the database. Fixtures seed rows first
 * and leave opening to each test, so a test can still alter rows or pick a role before the first
 * fill. After that a test clicks buttons or emits view signals, reads the message boxes recorded
 * by the prompter and queries the request tables. Screen and dialog share results through the
 * hand-off part of the application state. Several tests change a request behind an already filled
 * list, because a decision must cope with rows that are out of date. Closing and refilling may
 * wait for the event loop, so events are run before such effects are checked.
 */
#include "ChangeRows.h"
#include "changes/RequestDecisions.h"
#include "changes/RequestRows.h"
#include "changes/ui/FrmApprovedRull.h"
#include "changes/ui/FrmMenuEdit.h"
#include "changes/ui/Frmlmapprove.h"
#include "changes/ui/RegisterWindows.h"
#include "changes/ui/RequestListModel.h"
#include "changes/ui/frmApproveMethod.h"
#include "changes/ui/frmagmappreve.h"
#include "db/Query.h"
#include "support/ScreenTest.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

namespace pelmora::changes::ui {
namespace {

using widgets::MessageAnswer;
using widgets::MessageKind;

// What a list shows in a column, from the top.
QStringList column(const QTreeView* list, int column)
{
    // The result has one entry per top-level row, so comparing it with an expected list checks the
    // number and order of rows as well as their text.
    QStringList texts;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        texts << list->model()->index(row, column).data().toString();
    return texts;
}

// Two waiting result requests (one of an overdue line), an approved one, on a job of 10-12-2026;
// the user's login section is 42.
class ResultScreenTest : public test::ScreenTest<FrmApprovedRull> {
protected:
    // The form is not opened here: a test may first change due dates, delete requests or choose a
    // role, and the first fill then sees those changes. The new requests for the first two lines
    // start as "WA"; the third is stored as "A" and so belongs to the approved list.
    ResultScreenTest() : rows(db())
    {
        state.CurrentSectionId = 42;
        job = rows.job(QStringLiteral("26/00001"), QDate(2026, 12, 10));
        first = rows.itemLine(job, QStringLiteral("26-00001"));
        second = rows.itemLine(job, QStringLiteral("26-00002"));
        decided = rows.itemLine(job, QStringLiteral("26-00003"));
        firstRequest = rows.resultRequest(first);
        secondRequest = rows.resultRequest(second);
        rows.resultRequest(decided, QStringLiteral("A"));
    }

    QTreeView* list(const char* name) { return find<QTreeView>(QString::fromLatin1(name)); }
    // Translates a list's object name into its tab index and asks the form for the model at that
    // index. This relies on each view being a tab page itself; a view nested inside a page would
    // give indexOf() = -1.
    RequestListModel* model(const char* name)
    {
        return form->model(find<QTabWidget>(QStringLiteral("SSTab"))->indexOf(list(name)));
    }
    QString label(const char* name) { return find<QLabel>(QString::fromLatin1(name))->text(); }
    void showTab(int tab) { find<QTabWidget>(QStringLiteral("SSTab"))->setCurrentIndex(tab); }

    test::ChangeRows rows;
    qint64 job = 0;
    ChangeLineRef first, second, decided;
    qint64 firstRequest = 0, secondRequest = 0;
};

// Covers the first fill: order, texts, hidden column, colours, counters, buttons and the state
// left behind. The request created last is listed first, so row 0 belongs to 26-00002; later tests
// count on that when they tick or open row 0.
TEST_F(ResultScreenTest, OpensOnTheWaitingRequestsAndLeavesTheLoginSection)
{
    db::execute(db(), QStringLiteral("UPDATE sample_regis SET due_date = :past"),
                {{":past", QDateTime(QDate(2026, 1, 1), QTime(0, 0))}});
    // The first line gets a status different from the second, yet both rows must still read "Wait
    // for Approval" in column 19, so that text must not follow the line's status.
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET status = 'CR' WHERE id = :id"),
                {{":id", first.id}});
    open(QStringLiteral("AsstGM"));
    EXPECT_EQ(form->windowTitle(), "Assistant GM Approve");
    EXPECT_EQ(column(list("lst_wait"), 3), (QStringList{"26-00002-1", "26-00001-1"}));
    EXPECT_EQ(column(list("lst_wait"), 31), (QStringList{"0.06", "0.06"}));
    EXPECT_EQ(column(list("lst_wait"), 19), (QStringList{"Wait for Approval", "Wait for Approval"}));
    // Column 43 is hidden in the waiting list, while the approved list below is checked for its
    // state text and blue colour in the same column.
    EXPECT_TRUE(list("lst_wait")->header()->isSectionHidden(43));
    EXPECT_EQ(label("lblNoitem"), "Found : 2 items");
    EXPECT_EQ(label("Label6"), "2");
    EXPECT_TRUE(button(QStringLiteral("cmd_approve"))->isEnabled());
    EXPECT_TRUE(button(QStringLiteral("cmd_deny"))->isEnabled());
    // The login section set by the fixture must survive opening the screen, while the analyst name
    // in the hand-off is expected to be "ALL".
    EXPECT_EQ(state.CurrentSectionId, 42);
    EXPECT_EQ(state.handOff.SelectedAnalystName, "ALL");
    // Overdue rows are red up to "Analyst"; the first column is bold.
    const QModelIndex cell = list("lst_wait")->model()->index(0, 23);
    EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_TRUE(list("lst_wait")->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());

    showTab(1);
    EXPECT_EQ(column(list("lst_app"), 43), QStringList{"Approved"});
    EXPECT_EQ(list("lst_app")->model()->index(0, 43).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
}

// The label has two wordings for an empty result: the fill on opening writes "Found : 0 items", a
// repeated search writes "0 items". Deleting the requests before open() makes the very first fill
// the empty one.
TEST_F(ResultScreenTest, TheFirstEmptyFillCountsAndALaterOneSaysNoItems)
{
    db::execute(db(), QStringLiteral("DELETE FROM t_rull"));
    open(QStringLiteral("AsstGM"));
    EXPECT_EQ(label("lblNoitem"), "Found : 0 items");
    // A leftover selection is planted so the test can show that an empty search clears it;
    // otherwise the hand-off would still point at a line that is no longer listed.
    state.handOff.SelectedLineId = 5;
    find<QToolButton>(QStringLiteral("cmd_st_search"))->click();
    EXPECT_EQ(label("lblNoitem"), "0 items");
    EXPECT_EQ(label("Label6"), "0");
    EXPECT_FALSE(state.handOff.SelectedLineId.has_value());
}

// A tab offers just the decision that would change its requests: approved ones can still be
// denied, denied ones can still be approved. Tab 1 is the approved list and tab 2 the denied one.
TEST_F(ResultScreenTest, TabsSetTheButtonsAndCheckAllTicksTheCurrentListOnly)
{
    open(QStringLiteral("AsstGM"));
    auto* all = find<QCheckBox>(QStringLiteral("chbAll"));
    showTab(1);
    EXPECT_FALSE(button(QStringLiteral("cmd_approve"))->isEnabled());
    EXPECT_TRUE(button(QStringLiteral("cmd_deny"))->isEnabled());
    // The approved list holds one request and the waiting list two, so counts of 1 and 0 show that
    // the tick went to the visible list alone.
    all->click();
    EXPECT_EQ(model("lst_app")->checkedCount(), 1);
    EXPECT_EQ(model("lst_wait")->checkedCount(), 0);
    // Changing the tab must also untick the check-all box, since it would otherwise claim that the
    // newly shown list is fully ticked.
    showTab(2);
    EXPECT_FALSE(all->isChecked());
    EXPECT_TRUE(button(QStringLiteral("cmd_approve"))->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("cmd_deny"))->isEnabled());
}

// Checks the role rule twice: first through the enabled state of the buttons, then by forcing a
// click past a disabled button. LM and RC can open this screen and see requests, but must not
// decide them.
TEST_F(ResultScreenTest, OnlyTheFinalDecidersMayApproveOrDenyAndTheHandlerChecksAgain)
{
    const struct {
        const char* role;
        bool decides;
    } cases[] = {{"AsstGM", true}, {"SSD", true}, {"LM", false}, {"RC", false}};
    for (const auto& c : cases) {
        open(QString::fromLatin1(c.role));
        EXPECT_EQ(button(QStringLiteral("cmd_approve"))->isEnabled(), c.decides) << c.role;
        EXPECT_EQ(button(QStringLiteral("cmd_deny"))->isEnabled(), c.decides) << c.role;
        // The denied tab is checked too, because changing tabs sets the buttons anew and must not
        // enable approval for a role that may not decide.
        showTab(2);
        EXPECT_EQ(button(QStringLiteral("cmd_approve"))->isEnabled(), c.decides) << c.role;
    }
    open(QStringLiteral("LM"));
    form->model(0)->setAllChecked(true);
    // Enabling the button by hand lets the click reach the handler. With rows ticked, the role
    // check is what remains to stop it, and it must do so before any question is asked or any row
    // is written.
    button(QStringLiteral("cmd_approve"))->setEnabled(true);
    button(QStringLiteral("cmd_approve"))->click();
    EXPECT_TRUE(prompter.empty()) << "nothing is asked";
    EXPECT_EQ(rows.requestValue(QStringLiteral("t_rull"), firstRequest, QStringLiteral("new_status")).toString(), "WA");
}

// Sorting must not change which record a row number stands for. The request ids are read by row
// before sorting and again after each header click, and must come out as the same list in the same
// order.
TEST_F(ResultScreenTest, SortingLeavesEveryRecordAsFilled)
{
    open(QStringLiteral("AsstGM"));
    RequestListModel* waiting = model("lst_wait");
    const auto records = [&] {
        // Each record is rebuilt from the model's named fields, the way a decision would need it,
        // so a field moved to another row would show up as a wrong id.
        QList<qint64> ids;
        for (int row = 0; row < waiting->totalRows(); ++row)
            ids << ResultRequestRow::read([&](const QString& name) { return waiting->field(row, name); })->requestId;
        return ids;
    };
    const QList<qint64> before = records();
    const QString dates = column(list("lst_wait"), 45).join(QLatin1Char(','));
    // Column 3 is sorted twice with another column in between, so returning to an earlier sort
    // column is covered as well.
    for (const int sorted : {1, 3, 45, 3}) {
        list("lst_wait")->header()->sectionClicked(sorted);
        EXPECT_EQ(records(), before);
    }
    QStringList after = column(list("lst_wait"), 45);
    EXPECT_EQ(after.join(QLatin1Char(',')), dates);
}

// Walks through the three outcomes of the approve button: nothing ticked, question answered No,
// and question accepted. No request may change before the last of them.
TEST_F(ResultScreenTest, ApproveAsksThenDecidesTheTickedRequests)
{
    open(QStringLiteral("AsstGM"));
    button(QStringLiteral("cmd_approve"))->click();
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, "Warning ");
    EXPECT_EQ(prompter.last().text, "Please select item  ");
    EXPECT_EQ(prompter.last().kind, MessageKind::InformationQuestion);

    prompter.clear();
    model("lst_wait")->setChecked(0, true);
    // One scripted answer covers one question. The second click below scripts none and relies on
    // the prompter's default answer, which lets the approval go through.
    prompter.answerNext({MessageAnswer::No});
    button(QStringLiteral("cmd_approve"))->click();
    EXPECT_EQ(prompter.last().title, "Confirm");
    EXPECT_EQ(prompter.last().text, "Are you sure you want to  approve change item ?    ");
    EXPECT_EQ(rows.requestValue(QStringLiteral("t_rull"), secondRequest, QStringLiteral("new_status")).toString(),
              "WA");
    // No keeps the tick, so the next click can work on the same request without ticking it again.
    EXPECT_TRUE(model("lst_wait")->isChecked(0));

    button(QStringLiteral("cmd_approve"))->click();
    EXPECT_EQ(rows.requestValue(QStringLiteral("t_rull"), secondRequest, QStringLiteral("new_status")).toString(), "A");
    // Approving writes both the request and its line, and the refilled list then holds just the
    // other waiting request.
    EXPECT_EQ(rows.status(second), "A");
    EXPECT_EQ(column(list("lst_wait"), 3), QStringList{"26-00001-1"});
}

// Covers the note rule and a conflict within one run: two requests are ticked, one has been
// decided elsewhere, and the other must still be denied.
TEST_F(ResultScreenTest, DenyNeedsANoteAndSaysWhatOthersDecidedMeanwhile)
{
    open(QStringLiteral("AsstGM"));
    RequestListModel* waiting = model("lst_wait");
    waiting->setAllChecked(true);
    auto* note = find<QPlainTextEdit>(QStringLiteral("txtNote"));
    // A note of blanks counts as empty. The refusal comes before the confirmation, hence one box,
    // and it leaves the focus in the note and both ticks in place for the second attempt.
    note->setPlainText(QStringLiteral("   "));
    button(QStringLiteral("cmd_deny"))->click();
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().text, "Please enter note on change request before click deny ");
    EXPECT_EQ(prompter.last().title, "Information");
    EXPECT_EQ(focused(), note);
    EXPECT_EQ(waiting->checkedCount(), 2);

    // Another user decided the first request after the list was filled.
    rows.setRequest(QStringLiteral("t_rull"), firstRequest, QStringLiteral("new_status = 'A'"));
    prompter.clear();
    note->setPlainText(QStringLiteral("Not justified"));
    button(QStringLiteral("cmd_deny"))->click();
    // The confirmation comes first and the conflict message last, naming the sample whose request
    // no longer has the state it was listed with.
    EXPECT_EQ(prompter.boxes().first().text, "Are you sure you want to  deny change item ?    ");
    EXPECT_EQ(prompter.last().text, "26-00001 already changed by another user, please search again");
    EXPECT_EQ(rows.requestValue(QStringLiteral("t_rull"), secondRequest, QStringLiteral("remark_agm")).toString(),
              "Not justified");
    EXPECT_EQ(rows.requestValue(QStringLiteral("t_rull"), firstRequest, QStringLiteral("new_status")).toString(), "A");
    // The note is cleared although one of the two requests was refused. The refilled waiting list
    // is empty because one request is now "A" and the other denied.
    EXPECT_TRUE(note->toPlainText().isEmpty());
    EXPECT_EQ(waiting->totalRows(), 0);
}

// An error on one request must not stop the others. The damaged request is the top row, and the
// one below it still has to be approved.
TEST_F(ResultScreenTest, AFailingRequestIsShownAndTheRunGoesOn)
{
    open(QStringLiteral("AsstGM"));
    model("lst_wait")->setAllChecked(true);
    // The second line is gone when the decision comes: its request stays waiting.
    db::execute(db(), QStringLiteral("UPDATE t_rull SET item_kind = 'd' WHERE id = :id"), {{":id", secondRequest}});
    button(QStringLiteral("cmd_approve"))->click();
    // Two boxes are expected: the confirmation, then the error for the damaged request. The
    // approved request adds none.
    ASSERT_EQ(prompter.boxes().size(), 2);
    EXPECT_EQ(prompter.last().title, "Error!");
    EXPECT_EQ(rows.requestValue(QStringLiteral("t_rull"), secondRequest, QStringLiteral("new_status")).toString(),
              "WA");
    EXPECT_EQ(rows.requestValue(QStringLiteral("t_rull"), firstRequest, QStringLiteral("new_status")).toString(), "A");
    EXPECT_EQ(rows.status(first), "A");
}

// The single-request dialog, opened by a double click on a row of any list.
class ResultDialogScreenTest : public ResultScreenTest {
protected:
    // Selects the row and emits the view's signal directly, so no mouse position is needed. The
    // tab is switched first because the screen works on its current list. The dialog is looked up
    // as a child of the form, and the result is null if none was opened.
    frmagmappreve* openDialogOn(const char* listName, int row)
    {
        QTreeView* view = list(listName);
        showTab(find<QTabWidget>(QStringLiteral("SSTab"))->indexOf(view));
        const QModelIndex index = view->model()->index(row, 3);
        view->setCurrentIndex(index);
        emit view->doubleClicked(index);
        return form->findChild<frmagmappreve*>();
    }
    QString shownText(QWidget* dialog, const char* name)
    {
        return dialog->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
};

// The list a request comes from decides the preselection: a denied one opens with Option2 and its
// stored note, a waiting one with Option1 and a disabled, empty note. Values stored as 0.0500 must
// appear as 0.05, without trailing zeros.
TEST_F(ResultDialogScreenTest, PreselectsByTheListedStateAndShowsTheValues)
{
    const qint64 denied = rows.resultRequest(rows.itemLine(job, QStringLiteral("26-00012")), QStringLiteral("NA"));
    rows.setRequest(QStringLiteral("t_rull"), denied, QStringLiteral("remark_agm = 'Not justified', new_lod = 0.0500"));
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET u_value_default = 0.0500"));
    open(QStringLiteral("AsstGM"));
    frmagmappreve* dialog = openDialogOn("lst_notapp", 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Approval by Assistant GM");
    EXPECT_EQ(shownText(dialog, "lbl_result_sampleid"), "26-00012");
    EXPECT_EQ(shownText(dialog, "lblnewlod"), "0.05");
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("lblUvalue"))->text(), "0.05");
    EXPECT_TRUE(dialog->findChild<QRadioButton*>(QStringLiteral("Option2"))->isChecked());
    auto* note = dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtnotapp"));
    EXPECT_TRUE(note->isEnabled());
    EXPECT_EQ(note->toPlainText(), "Not justified");
    dialog->close();
    // close() leaves the dialog object to a deferred delete. Running that delete now ensures that
    // the next lookup cannot return the old dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    dialog = openDialogOn("lst_wait", 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->findChild<QRadioButton*>(QStringLiteral("Option1"))->isChecked());
    note = dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtnotapp"));
    EXPECT_FALSE(note->isEnabled());
    EXPECT_TRUE(note->toPlainText().isEmpty());
}

// The dialog keeps the request it was opened on. Its id is saved at once and used for every later
// database check, so a dialog that followed the list's selection would fail here.
TEST_F(ResultDialogScreenTest, OkDecidesTheRequestItWasOpenedOnWhateverHappensMeanwhile)
{
    open(QStringLiteral("AsstGM"));
    frmagmappreve* dialog = openDialogOn("lst_wait", 0);
    ASSERT_NE(dialog, nullptr);
    const qint64 subject = dialog->request().requestId;
    // Another double click brings the same dialog forward; the other row stays undecided.
    EXPECT_EQ(openDialogOn("lst_wait", 1), dialog);
    EXPECT_EQ(dialog->request().requestId, subject);

    dialog->findChild<QRadioButton*>(QStringLiteral("Option2"))->click();
    // Blanks are refused as a note here too, and the dialog must stay open with the request still
    // at "WA".
    dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtnotapp"))->setPlainText(QStringLiteral("  "));
    dialog->findChild<QPushButton*>(QStringLiteral("cmd_result_ok"))->click();
    EXPECT_EQ(prompter.lastText(), "Please Enter Note On Change Request Before Click OK ");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(rows.requestValue(QStringLiteral("t_rull"), subject, QStringLiteral("new_status")).toString(), "WA");

    // The outer blanks are typed on purpose: the stored remark must come back trimmed.
    dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtnotapp"))->setPlainText(QStringLiteral(" Raw data agree "));
    dialog->findChild<QPushButton*>(QStringLiteral("cmd_result_ok"))->click();
    // Lets the work that follows the OK run, so that the screen's new search is finished before
    // its rows are counted: two requests were waiting and one is left.
    QApplication::processEvents();
    EXPECT_EQ(rows.requestValue(QStringLiteral("t_rull"), subject, QStringLiteral("new_status")).toString(), "NA");
    EXPECT_EQ(rows.requestValue(QStringLiteral("t_rull"), subject, QStringLiteral("remark_agm")).toString(),
              "Raw data agree");
    EXPECT_TRUE(state.handOff.DialogAccepted);
    EXPECT_EQ(model("lst_wait")->totalRows(), 1) << "the screen searched again";
}

// The listed state is compared with the stored one when OK is clicked, so a request approved
// meanwhile over another connection must be refused and the dialog kept open.
TEST_F(ResultDialogScreenTest, ARequestDecidedElsewhereIsRefusedAndCancelWritesNothing)
{
    open(QStringLiteral("AsstGM"));
    frmagmappreve* dialog = openDialogOn("lst_wait", 0);
    ASSERT_NE(dialog, nullptr);
    const qint64 subject = dialog->request().requestId;
    const std::unique_ptr<db::Database> other = database().openAnotherConnection();
    // The approval has to succeed first, otherwise the dialog would meet no conflict and the test
    // would prove nothing.
    ASSERT_EQ(ResultRequestDecisions(*other).approve(subject, QStringLiteral("WA"),
                                                     pelmora::common::Role::fromStored(QStringLiteral("AsstGM")), 2),
              DecisionOutcome::Decided);
    dialog->findChild<QPushButton*>(QStringLiteral("cmd_result_ok"))->click();
    EXPECT_EQ(
        prompter.lastText(),
        QStringLiteral("%1 already changed by another user, please search again").arg(dialog->request().sampleNo));
    EXPECT_TRUE(dialog->isVisible());

    prompter.clear();
    dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    QApplication::processEvents();
    EXPECT_FALSE(state.handOff.DialogAccepted);
    // The count of 2 is out of date on purpose: one of the two requests is already approved, so a
    // new search would have left 1.
    EXPECT_EQ(model("lst_wait")->totalRows(), 2) << "no search after Cancel";
}

// The QPointer turns null when the dialog is destroyed, which shows that the dialog does not
// outlive the screen it reports to.
TEST_F(ResultDialogScreenTest, ClosingTheScreenClosesItsDialog)
{
    open(QStringLiteral("AsstGM"));
    QPointer<frmagmappreve> dialog = openDialogOn("lst_wait", 0);
    ASSERT_FALSE(dialog.isNull());
    form.reset();
    EXPECT_TRUE(dialog.isNull());
}

// Method requests in each stage of the lab manager's and the final decider's lists.
class MethodScreenTest : public test::ScreenTest<frmApproveMethod> {
protected:
    // Seeds one request per stage. The first waits for the lab manager, the second has lab manager
    // status "A" and final status "WA", and the third is approved at both stages.
    MethodScreenTest() : rows(db())
    {
        const qint64 job = rows.job(QStringLiteral("26/00001"), QDate(2026, 12, 10));
        waiting = rows.methodRequest(rows.itemLine(job, QStringLiteral("26-00001")));
        passed = rows.methodRequest(rows.itemLine(job, QStringLiteral("26-00002")), QStringLiteral("A"),
                                    QStringLiteral("WA"));
        rows.methodRequest(rows.itemLine(job, QStringLiteral("26-00003")), QStringLiteral("A"), QStringLiteral("A"));
        // With the due date far ahead no row counts as overdue, so a text colour found in the
        // status column comes from the status and not from the overdue marking.
        db::execute(db(), QStringLiteral("UPDATE sample_regis SET due_date = :later"),
                    {{":later", QDateTime(QDate(2099, 1, 1), QTime(0, 0))}});
    }

    QTreeView* list(const char* name) { return find<QTreeView>(QString::fromLatin1(name)); }
    void showTab(int tab) { find<QTabWidget>(QStringLiteral("SSTab"))->setCurrentIndex(tab); }

    test::ChangeRows rows;
    qint64 waiting = 0, passed = 0;
};

// The same three requests are split differently by role. For LM, 26-00001 waits and 26-00002 is
// approved, while 26-00003 is no longer listed because the final decision is made. For AsstGM and
// SSD, 26-00002 waits and 26-00003 is approved.
TEST_F(MethodScreenTest, EachRoleSeesItsStage)
{
    const struct {
        const char* role;
        const char* caption;
        QStringList waitingList;
        QStringList approvedStatus;
    } cases[] = {
        {"LM", "Lab Manager Approve", {"26-00001-1"}, {"Approved"}},
        {"RC", "Reception Approve", {"26-00001-1"}, {""}},
        {"AsstGM", "Assistant GM Approve", {"26-00002-1"}, {"Approved"}},
        {"SSD", "Assistant GM Approve", {"26-00002-1"}, {"Approved"}},
    };
    for (const auto& c : cases) {
        open(QString::fromLatin1(c.role));
        EXPECT_EQ(form->windowTitle(), c.caption) << c.role;
        EXPECT_EQ(column(list("lst_wait"), 3), c.waitingList) << c.role;
        EXPECT_EQ(column(list("lst_wait"), 19).value(0), "Wait for Approval") << c.role;
        showTab(1);
        EXPECT_EQ(column(list("lst_app"), 19), c.approvedStatus) << c.role;
        // RC sees an approved row with an empty status text, and that cell must have no colour
        // either.
        const QVariant colour = list("lst_app")->model()->index(0, 19).data(Qt::ForegroundRole);
        EXPECT_EQ(colour.isValid(), QString::fromLatin1(c.role) != QLatin1String("RC")) << c.role;
        EXPECT_TRUE(prompter.empty()) << c.role;
    }
}

// TL has no stage in the method approval, so a search shows a message and leaves the list empty.
TEST_F(MethodScreenTest, ARoleWithoutAStageIsToldAtEverySearch)
{
    open(QStringLiteral("TL"));
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, "แจ้งเตือน");
    EXPECT_EQ(prompter.last().text, "คุณไม่สามารถใช้งานรายการนี้ได้");
    EXPECT_EQ(prompter.last().kind, MessageKind::Information);
    EXPECT_EQ(list("lst_wait")->model()->rowCount(), 0);
    // Changing the tab starts a search of its own, which is why a second box appears without any
    // click on the search button.
    showTab(2);
    EXPECT_EQ(prompter.boxes().size(), 2);
}

// Unlike on the result screen, LM may decide here, because the first stage belongs to that role.
// RC sees the lists with both buttons disabled, and the forced click at the end must again ask and
// write nothing.
TEST_F(MethodScreenTest, OnlyADecidingRoleMayApproveOrDenyAndTheHandlerChecksAgain)
{
    const struct {
        const char* role;
        bool decides;
    } cases[] = {{"LM", true}, {"AsstGM", true}, {"SSD", true}, {"RC", false}};
    for (const auto& c : cases) {
        open(QString::fromLatin1(c.role));
        EXPECT_EQ(button(QStringLiteral("cmd_approve"))->isEnabled(), c.decides) << c.role;
        EXPECT_EQ(button(QStringLiteral("cmd_deny"))->isEnabled(), c.decides) << c.role;
        showTab(2);
        EXPECT_EQ(button(QStringLiteral("cmd_approve"))->isEnabled(), c.decides) << c.role;
    }
    open(QStringLiteral("RC"));
    form->model(0)->setAllChecked(true);
    button(QStringLiteral("cmd_approve"))->setEnabled(true);
    button(QStringLiteral("cmd_approve"))->click();
    EXPECT_TRUE(prompter.empty()) << "nothing is asked";
    EXPECT_EQ(rows.requestValue(QStringLiteral("t_method"), waiting, QStringLiteral("lm_status")).toString(), "WA");
}

// The lab manager takes back an earlier approval from the approved tab. The list holds just the
// request still awaiting the final decision, so ticking all of it selects that one.
TEST_F(MethodScreenTest, TheLabManagersDenialNeedsANoteOnce)
{
    open(QStringLiteral("LM"));
    showTab(1);
    form->model(1)->setAllChecked(true);
    button(QStringLiteral("cmd_deny"))->click();
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().text, "Please enter note on chang request before click OK ");
    prompter.clear();
    auto* note = find<QPlainTextEdit>(QStringLiteral("txtNote"));
    note->setPlainText(QStringLiteral("Wrong request"));
    // After No, both the typed note and the stored status have to be unchanged.
    prompter.answerNext({MessageAnswer::No});
    button(QStringLiteral("cmd_deny"))->click();
    EXPECT_EQ(note->toPlainText(), "Wrong request") << "No keeps the typed note";
    EXPECT_EQ(rows.requestValue(QStringLiteral("t_method"), passed, QStringLiteral("lm_status")).toString(), "A");
    // The rows are ticked again so that this step does not depend on whether No kept the ticks.
    form->model(1)->setAllChecked(true);
    button(QStringLiteral("cmd_deny"))->click();
    EXPECT_TRUE(note->toPlainText().isEmpty());
    EXPECT_EQ(rows.requestValue(QStringLiteral("t_method"), passed, QStringLiteral("lm_status")).toString(), "NA");
    // The lab manager's note is stored in remark_agm, the same column the final decider's note
    // uses on the result screen.
    EXPECT_EQ(rows.requestValue(QStringLiteral("t_method"), passed, QStringLiteral("remark_agm")).toString(),
              "Wrong request");
}

// One dialog class serves both stages, and the role sets its caption, its warning label and
// whether approval is preselected. RC can open it, but starts with approval not chosen.
TEST_F(MethodScreenTest, TheDialogDecidesAtTheStageOfTheRole)
{
    // Opens a new form for the role each time, so the row 0 used here is the first request waiting
    // at that role's stage.
    const auto openOnFirstWaiting = [&](const char* role) {
        open(QString::fromLatin1(role));
        QTreeView* view = list("lst_wait");
        const QModelIndex index = view->model()->index(0, 3);
        view->setCurrentIndex(index);
        emit view->doubleClicked(index);
        return form->findChild<Frmlmapprove*>();
    };
    const struct {
        const char* role;
        const char* caption;
        bool warningShown;
        bool approveChosen;
    } cases[] = {{"LM", "Approval by Lab Manager", false, true},
                 {"AsstGM", "Approval by Assistant GM", true, true},
                 {"SSD", "Approval by Assistant GM", true, true},
                 {"RC", "xxx", true, false}};
    for (const auto& c : cases) {
        Frmlmapprove* dialog = openOnFirstWaiting(c.role);
        ASSERT_NE(dialog, nullptr) << c.role;
        EXPECT_EQ(dialog->windowTitle(), c.caption) << c.role;
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lblwarning"))->isVisible(), c.warningShown) << c.role;
        EXPECT_EQ(dialog->findChild<QRadioButton*>(QStringLiteral("Option1"))->isChecked(), c.approveChosen) << c.role;
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lblnew_method"))->text(), "Method two-->M2") << c.role;
        dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    }

    // Reception's OK writes nothing; the lab manager's passes the request on.
    openOnFirstWaiting("RC")->findChild<QPushButton*>(QStringLiteral("cmd_result_ok"))->click();
    // Removes the closed dialog before the lookup below, which would otherwise still find it as a
    // child of the form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rows.requestValue(QStringLiteral("t_method"), waiting, QStringLiteral("lm_status")).toString(), "WA");
    EXPECT_EQ(form->findChild<Frmlmapprove*>(), nullptr);
    openOnFirstWaiting("LM")->findChild<QPushButton*>(QStringLiteral("cmd_result_ok"))->click();
    QApplication::processEvents();
    // After the lab manager's OK the final status is "WA", so the request now waits for the next
    // stage and has left the lab manager's list, which held nothing else.
    EXPECT_EQ(rows.requestValue(QStringLiteral("t_method"), waiting, QStringLiteral("new_status")).toString(), "WA");
    EXPECT_EQ(list("lst_wait")->model()->rowCount(), 0) << "the screen searched again";
}

// The menu in a main window, its windows opened through the registry.
class MenuTest : public test::DbTest {
protected:
    // The windows are registered before the registrar is moved into the registry, since the
    // registry takes it over. The frame is made larger than the windows opened below, which come
    // to about 895 by 623 pixels at 96 DPI.
    MenuTest()
    {
        state.DbConnection = &db();
        state.CurrentStaffId = 1;
        auto* area = new QMdiArea(&frame);
        frame.setCentralWidget(area);
        frame.resize(1400, 1000);
        shell::WindowRegistrar registrar;
        registerWindows(registrar);
        registry = std::make_unique<shell::WindowRegistry>(state, area, std::move(registrar));
    }
    // Windows are closed and their pending events run while the state, the prompter and the frame
    // still exist, because open windows may use them until they are gone.
    ~MenuTest() override
    {
        registry->closeAllWindows();
        QApplication::processEvents();
    }

    common::AppState state;
    test::RecordingPrompter prompter;
    QMainWindow frame;
    std::unique_ptr<shell::WindowRegistry> registry;
};

// The menu reads the role when it is shown, so each case sets the role first and closes the menu
// afterwards. Codes are case-sensitive: "LM" gets three buttons and "lm" none, the same as an
// unknown or empty code.
TEST_F(MenuTest, TheRoleEnablesTheButtons)
{
    const struct {
        const char* role;
        bool change, status, method, result;
    } cases[] = {
        {"AsstGM", true, true, true, true},  {"LM", true, true, true, false},    {"SSD", true, true, true, true},
        {"Chm", true, true, false, false},   {"SM", true, true, false, false},   {"TL", true, true, false, false},
        {"RC", true, true, true, false},     {"lm", false, false, false, false}, {"CS", false, false, false, false},
        {"XYZ", false, false, false, false}, {"", false, false, false, false},
    };
    for (const auto& c : cases) {
        state.CurrentRoleCode = pelmora::common::Role::fromStored(QString::fromLatin1(c.role));
        QWidget* menu = registry->show(QStringLiteral("FrmMenuEdit"));
        ASSERT_NE(menu, nullptr);
        const auto enabled = [&](const char* name) {
            return menu->findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled();
        };
        EXPECT_EQ(enabled("CBChang"), c.change) << c.role;
        EXPECT_EQ(enabled("CBStatus"), c.status) << c.role;
        EXPECT_EQ(enabled("CBMethod"), c.method) << c.role;
        EXPECT_EQ(enabled("CBRull"), c.result) << c.role;
        registry->close(QStringLiteral("FrmMenuEdit"));
        QApplication::processEvents();
    }
}

// AsstGM is used because all four buttons are enabled for that role. Each case shows the menu
// anew, since clicking a button closes it.
TEST_F(MenuTest, EachButtonOpensItsWindowAtItsSizeAndTheMenuGoes)
{
    state.CurrentRoleCode = pelmora::common::Role::fromStored(QStringLiteral("AsstGM"));
    const struct {
        const char* button;
        const char* window;
        int width, height;
    } cases[] = {{"CBChang", "FrmChang", 13410, 9345},
                 {"CBStatus", "FrmAstatus", 13425, 9330},
                 {"CBMethod", "frmApproveMethod", 13410, 9345},
                 {"CBRull", "FrmApprovedRull", 13430, 9345}};
    for (const auto& c : cases) {
        QWidget* menu = registry->show(QStringLiteral("FrmMenuEdit"));
        menu->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        // The menu closes in the course of its own click, so pending events are run before the
        // registry is asked which windows are open.
        QApplication::processEvents();
        EXPECT_FALSE(registry->isOpen(QStringLiteral("FrmMenuEdit"))) << c.button;
        QWidget* opened = registry->find(QString::fromLatin1(c.window));
        ASSERT_NE(opened, nullptr) << c.window;
        // The registry returns the inner form, but the size belongs to the sub-window that the MDI
        // area puts around it, which is the form's parent.
        auto* sub = qobject_cast<QMdiSubWindow*>(opened->parentWidget());
        ASSERT_NE(sub, nullptr);
        // Sizes are given in units of 1440 to the logical inch and converted with whole-number
        // division. At 96 DPI a width of 13410 gives 894 pixels, and 13430 gives 895 after the
        // fraction is dropped.
        EXPECT_EQ(sub->width(), c.width * opened->logicalDpiX() / 1440) << c.window;
        EXPECT_EQ(sub->height(), c.height * opened->logicalDpiY() / 1440) << c.window;
        registry->close(QString::fromLatin1(c.window));
        QApplication::processEvents();
    }
}

} // namespace
} // namespace pelmora::changes::ui
