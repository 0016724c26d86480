/*
 * Drives the result and method request dialogs as a user would, against a test database. The
 * shared hand-off state is filled before a dialog opens, since the dialog takes its line from
 * there; the tests then type, click and compare prompts, focus, stored requests and line status.
 * One fixture template serves both dialogs, and openWaiting() first stores a request so that the
 * dialog opens on that instead of a new one.
 */
#include "ChangeRows.h"
#include "changes/ChangeRequestStore.h"
#include "changes/ui/FrmEditMethod.h"
#include "changes/ui/FrmeditResult.h"
#include "db/Query.h"
#include "support/ScreenTest.h"
#include "support/StaffFixtures.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>

namespace pelmora::changes::ui {
namespace {

// A request dialog opened on an approved item line (result 0.5 mg/kg, LOD 0.05, LOQ 0.1) as the
// change-request window hands it over.
template <typename Dialog>
class RequestDialogTest : public test::ScreenTest<Dialog> {
protected:
    // The base class depends on the template parameter, so its members have to be reached through
    // this->.
    RequestDialogTest() : rows(this->db())
    {
        const qint64 job = rows.job(QStringLiteral("26/00001"), QDate(2026, 12, 10));
        line = rows.itemLine(job, QStringLiteral("26-00001"));
        db::execute(this->db(), QStringLiteral("INSERT INTO unit (code, name) VALUES ('MGKG', 'mg/kg')"));
        // This must be complete before open(). The limits and the result are handed over as text,
        // and the status both as shown and as its code.
        common::WindowHandOff& handOff = this->state.handOff;
        handOff.SelectedLineId = line.id;
        handOff.SelectedLineIsGroup = true;
        handOff.SelectedSampleNo = QStringLiteral("26-00001");
        handOff.SelectedItemName = QStringLiteral("Item one");
        handOff.SelectedTestItemId = rows.itemId();
        handOff.EditLineResult = QStringLiteral("0.5");
        handOff.EditLineUnit = QStringLiteral("mg/kg");
        handOff.EditLineLod = QStringLiteral("0.05");
        handOff.EditLineLoq = QStringLiteral("0.1");
        handOff.EditLineCommenceDate = QDate(2026, 12, 1);
        handOff.EditLineStatus = QStringLiteral("Approved");
        handOff.EditLineStatusCode = QStringLiteral("A");
        handOff.EditLineMethod = QStringLiteral("Method one");
        handOff.EditLineMethodId = rows.methodId();
    }

    // Opens the dialog on the waiting request of the line, made by the given staff member.
    void openWaiting(qint64 requester, const QString& role, qint64 user)
    {
        // The request goes through the real store, so the line also takes the status that a
        // waiting request gives it.
        ChangeRequestStore store(this->db());
        // The branch for the other dialog is discarded at compile time, so each fixture stores the
        // kind of request its own dialog shows.
        if constexpr (std::is_same_v<Dialog, FrmeditResult>) {
            ResultRequest request{{line, rows.itemId(), QStringLiteral("A"), {}}, {}, {}, QStringLiteral("asked")};
            request.newValues.result = QStringLiteral("0.7");
            store.requestResult(request, requester);
        } else {
            // The requested method comes first and the present one second; swapped, the dialog
            // would show Method one as the wanted method.
            store.requestMethod({{line, rows.itemId(), QStringLiteral("A"), {}},
                                 rows.otherMethodId(),
                                 rows.methodId(),
                                 QStringLiteral("asked")},
                                requester);
        }
        this->state.handOff.ChangeRequestTab = 1;
        // The user is set before opening because the offer to cancel depends on who is looking at
        // the request.
        this->state.CurrentStaffId = user;
        this->open(role);
    }
    bool cancelOffered()
    {
        // isHidden() reports whether the button itself was hidden, whereas isVisible() would also
        // be false when a parent window is not shown.
        return !this->form->template findChild<QPushButton*>(QStringLiteral("cmd_Cancel"))->isHidden();
    }
    QPlainTextEdit* note() { return this->template find<QPlainTextEdit>(QStringLiteral("txtremark")); }

    test::ChangeRows rows;
    ChangeLineRef line;
};

using ResultDialogTest = RequestDialogTest<FrmeditResult>;
using MethodDialogTest = RequestDialogTest<FrmEditMethod>;

TEST_F(ResultDialogTest, LeavingTheResultAppliesTheLimits)
{
    open();
    struct Case {
        const char* lod;
        const char* loq;
        const char* typed;
        const char* expected;
    };
    // With limits 0.05 and 0.1, 0.03 lies below the LOD and becomes Not Detected, 0.07 lies
    // between them and becomes <0.1, and 0.2 stays. Text that is not a number is kept. Without a
    // LOQ just the LOD counts, so 0.07 stays and 0.01 does not.
    const Case cases[] = {
        {"0.05", "0.1", "0.03", "Not Detected"},
        {"0.05", "0.1", "0.07", "<0.1"},
        {"0.05", "0.1", "0.2", "0.2"},
        {"0.05", "0.1", "Not Detected", "Not Detected"},
        {"0.05", "", "0.07", "0.07"},
        {"0.05", "", "0.01", "Not Detected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Both limits are filled in first, because the result is judged against them at the moment
        // it loses focus.
        box(QStringLiteral("txtlod"))->setText(QString::fromLatin1(c.lod));
        box(QStringLiteral("txtloq"))->setText(QString::fromLatin1(c.loq));
        QComboBox* result = combo(QStringLiteral("db_result"));
        result->lineEdit()->setFocus();
        result->setCurrentText(QString::fromLatin1(c.typed));
        // Moving the focus away is what triggers the rule; setting the text alone would leave the
        // typed value standing.
        box(QStringLiteral("txtlod"))->setFocus();
        EXPECT_EQ(result->currentText(), QString::fromLatin1(c.expected));
    }
}

TEST_F(ResultDialogTest, OkRefusesInOrderAndThenStoresTheRequest)
{
    open();
    // Counts how often the dialog closes. The refused clicks must not add to it, so the total at
    // the end is one.
    QSignalSpy finished(form.get(), &FrmeditResult::finished);
    struct Case {
        const char* field;
        const char* value;
        const char* message;
        const char* focus;
    };
    // One field is broken at a time, in the order in which OK checks them. The note stays empty
    // throughout, so the first five messages also show that those fields are checked before it.
    // The trailing blanks belong to the messages and are compared exactly.
    const Case cases[] = {
        {"db_result", "", "Please Select Edited Result Before Click OK ", "db_result"},
        {"db_unit", "", "Please Select Edited Unit Before Click OK ", "db_unit"},
        {"txtlod", "1.2.3", "Please enter LOD in format number ", "txtlod"},
        {"txtloq", "0,1", "Please enter LOQ in format number ", "txtloq"},
        {"txt_com_date", "31-02-2026", "Please enter commenced date ", "txt_com_date"},
        {"txtremark", "", "Please enter REMARK Before Click OK ", "txtremark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const QString field = QString::fromLatin1(c.field);
        const QString value = QString::fromLatin1(c.value);
        // The note is neither a combo box nor a line edit, so its case sets nothing and relies on
        // the note still being empty.
        if (auto* list = form->findChild<QComboBox*>(field))
            list->setCurrentText(value);
        else if (auto* line = form->findChild<QLineEdit*>(field))
            line->setText(value);
        click(QStringLiteral("cmd_result_ok"));
        EXPECT_EQ(prompter.lastText(), QString::fromLatin1(c.message));
        QWidget* expected = form->findChild<QWidget*>(QString::fromLatin1(c.focus));
        // An editable combo box passes the focus to its inner line edit, so a focused child counts
        // as well.
        EXPECT_TRUE(focused() == expected || expected->isAncestorOf(focused()));
        // Mend the field for the next case.
        if (auto* list = form->findChild<QComboBox*>(field))
            list->setCurrentText(field == QLatin1String("db_unit") ? QStringLiteral("mg/kg") : QStringLiteral("0.7"));
        else if (auto* line = form->findChild<QLineEdit*>(field))
            line->setText(field == QLatin1String("txt_com_date") ? QStringLiteral("02-12-2026")
                                                                 : QStringLiteral("0.1"));
    }
    // None of the refused clicks may have stored a request.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_rull")), 0);

    note()->setPlainText(QStringLiteral("O'Brien asked"));
    click(QStringLiteral("cmd_result_ok"));
    // The mended fields explain the values looked for: result 0.7 and LOQ 0.1. The doubled quote
    // is SQL for the single one typed, and item_kind g marks the item line.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT count(*) FROM t_rull WHERE new_result = '0.7' AND new_loq = 0.1 AND old_status = 'A'"
                  " AND remark_staff = 'O''Brien asked' AND item_kind = 'g'")),
              1);
    EXPECT_EQ(rows.status(line), QStringLiteral("CR"));
    EXPECT_TRUE(state.handOff.DialogAccepted);
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(ResultDialogTest, WaitingRequestIsShownReadOnly)
{
    const qint64 requester =
        test::addStaff(db(), test::StaffRow::make(QStringLiteral("CH"), QStringLiteral("Chemist")));
    openWaiting(requester, QStringLiteral("Chm"), requester);
    EXPECT_EQ(combo(QStringLiteral("db_result"))->currentText(), QStringLiteral("0.7"));
    // A request that is already waiting can be read but not altered here, even by the person who
    // made it.
    EXPECT_FALSE(combo(QStringLiteral("db_result"))->isEnabled());
    EXPECT_EQ(note()->toPlainText(), QStringLiteral("asked"));
    EXPECT_TRUE(cancelOffered());
}

TEST_F(ResultDialogTest, CancelRequestIsOfferedToTheRequesterAndSsdOnly)
{
    const qint64 requester =
        test::addStaff(db(), test::StaffRow::make(QStringLiteral("CH"), QStringLiteral("Chemist")));
    const qint64 other = test::addStaff(db(), test::StaffRow::make(QStringLiteral("OT"), QStringLiteral("Other")));
    openWaiting(requester, QStringLiteral("TL"), other);
    EXPECT_FALSE(cancelOffered());
    // The user remains the other staff member, so the button can now come from the role alone.
    // Calling openWaiting() again would store a second request.
    state.CurrentRoleCode = pelmora::common::Role::fromStored(QStringLiteral("SSD"));
    open(QStringLiteral("SSD"));
    EXPECT_TRUE(cancelOffered());

    click(QStringLiteral("cmd_Cancel"));
    EXPECT_EQ(prompter.last().title, QStringLiteral("Confirm Cancel"));
    EXPECT_EQ(prompter.last().text, QStringLiteral("Are you sure you want to cancel this request ?    "));
    // Cancelling gives the line its status from before the request, and the request row is kept,
    // marked C, instead of being deleted.
    EXPECT_EQ(rows.status(line), QStringLiteral("A"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_rull WHERE new_status = 'C'")), 1);
}

TEST_F(ResultDialogTest, CancelOfARequestDecidedMeanwhileChangesNothing)
{
    openWaiting(1, QStringLiteral("RC"), 1);
    // The decision arrives while the dialog is open, so the dialog still shows a waiting request.
    // Cancelling has to check the stored state again, or it would undo an approval.
    db::execute(db(), QStringLiteral("UPDATE t_rull SET new_status = 'A', agm_approved_by = 3"));
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET status = 'A', result = '0.7'"));
    click(QStringLiteral("cmd_Cancel"));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("26-00001 already changed by another user, please search again"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_rull WHERE new_status = 'A'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE status = 'A' AND result = '0.7'")),
              1);
}

TEST_F(MethodDialogTest, NewRequestStartsOnTheLinesMethodAndStoresTheNoteAsTyped)
{
    open();
    EXPECT_EQ(combo(QStringLiteral("db_Method"))->currentText(), QStringLiteral("Method one-->M1"));
    // The method is still the present one and the note is empty; the message shows that the note
    // is checked first.
    click(QStringLiteral("cmd_result_ok"));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Please Enter REMARK Before Click OK "));
    // The box accepts typed text, so a name that matches no entry has to be refused although the
    // note is now filled.
    combo(QStringLiteral("db_Method"))->setCurrentText(QStringLiteral("Nowhere-->M9"));
    note()->setPlainText(QStringLiteral(" O'Brien's method "));
    click(QStringLiteral("cmd_result_ok"));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Please Select Edited Method Before Click OK "));
    combo(QStringLiteral("db_Method"))->setCurrentText(QStringLiteral("Method two-->M2"));
    click(QStringLiteral("cmd_result_ok"));
    // The blanks around the note are stored too. A new request starts with the lab manager at WA
    // and the final state NULL, since that stage has not begun.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT count(*) FROM t_method WHERE remark_staff = ' O''Brien''s method ' AND lm_status = 'WA'"
                  " AND new_status IS NULL")),
              1);
    EXPECT_EQ(rows.status(line), QStringLiteral("CM"));
}

TEST_F(MethodDialogTest, RequestDeniedByTheLabManagerIsNotOfferedForCancelling)
{
    openWaiting(1, QStringLiteral("RC"), 1);
    EXPECT_EQ(combo(QStringLiteral("db_Method"))->currentText(), QStringLiteral("Method two-->M2"));
    EXPECT_TRUE(cancelOffered());
    // The final state is still NULL after this, so the dialog has to look at the lab manager's
    // state to see that nothing is left to cancel.
    db::execute(db(), QStringLiteral("UPDATE t_method SET lm_status = 'NA', lm_approved_by = 3"));
    open();
    EXPECT_FALSE(cancelOffered());
}

} // namespace
} // namespace pelmora::changes::ui
