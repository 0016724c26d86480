/*
 * Drives the windows that book numbers, one for JBL and one for JBI, from the boxes to the
 * bookings in the database. A test seeds the jobs and bookings it needs, opens a window by form
 * name, types, presses Enter or a button, and compares results such as the last message box, the
 * focus, the list and the stored rows. Numbers start with the year code of the server's day, so
 * expected values are built from it and hold in any year. The JBL window books a run of batch
 * numbers or sample IDs, the JBI window one typed number.
 */
#include "BookingWindowFixture.h"

#include "booking/ui/frmReserveNumbers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace pelmora;
using booking::ui::frmReserveNumbers;

namespace {

class ReserveNumbersWindowTest : public booking::test::BookingWindowTest {
protected:
    // "title: text" of the last message box.
    std::string lastBox() const
    {
        // Without any box this is an empty string, so a comparison fails readably instead of
        // asking for a last box that does not exist.
        return prompter.empty() ? std::string() : (prompter.last().title + ": " + prompter.last().text).toStdString();
    }
};

TEST_F(ReserveNumbersWindowTest, ABatchTotalBooksTheNextNumbersAndListsThem)
{
    const QString yy = yearCode();
    // With 00418 taken, a total of 3 books 00419 to 00421.
    addJob("L", yy + "/00418");
    auto* form = open<frmReserveNumbers>("frmReserveJBL");
    EXPECT_EQ(child<QLineEdit>(form, "txtTotalBatchNo")->text(), "1");
    EXPECT_FALSE(child<QLineEdit>(form, "txtTotalSample")->isEnabled());
    EXPECT_EQ(child<QLabel>(form, "txtBookBy")->text(), "Receptionist One");
    EXPECT_FALSE(child<QPushButton>(form, "cmdDel")->isEnabled()) << "nothing listed";

    type(form, "txtTotalBatchNo", "3");
    QTest::keyClick(child<QLineEdit>(form, "txtTotalBatchNo"), Qt::Key_Return);

    EXPECT_EQ(lastBox(), "Result Save Data: Generate and save Batch No. complete.");
    const QString today = child<QLabel>(form, "txtBookingDate")->text();
    // The highest number comes first, and the day is blank where it repeats the row above.
    EXPECT_EQ(rows(child<QTreeView>(form, "lsvJBL")),
              QStringList({today + "|" + yy + "/00421||Receptionist One", "|" + yy + "/00420||Receptionist One",
                           "|" + yy + "/00419||Receptionist One"}));
    EXPECT_EQ(child<QLabel>(form, "lblListBatchTotal")->text(), "3");
    EXPECT_EQ(child<QLabel>(form, "lblListSampleTotal")->text(), "0");
    EXPECT_TRUE(child<QPushButton>(form, "cmdDel")->isEnabled());
}

TEST_F(ReserveNumbersWindowTest, ATotalThatBooksNoWholeNumberIsRefusedAndNothingIsWritten)
{
    // An empty total and 0 count as nothing entered; a negative number, a fraction, letters and
    // 100000 count as no number. Both ways to save are tried.
    const struct {
        const char* total;
        bool byEnter;
        QString box;
    } cases[] = {
        {"", false, "Valid Data: Please enter Total for Batch No."},
        {"0", true, "Valid Data: Please enter Total for Batch No."},
        {"-3", false, "Number Err: Please enter number only."},
        {"0.4", true, "Number Err: Please enter number only."},
        {"abc", true, "Number Err: Please enter number only."},
        {"100000", false, "Number Err: Please enter number only."},
    };
    auto* form = open<frmReserveNumbers>("frmReserveJBL");
    auto* total = child<QLineEdit>(form, "txtTotalBatchNo");
    for (const auto& c : cases) {
        // Otherwise a case that shows no box would be judged by the box of the case before.
        prompter.clear();
        total->setText(c.total);
        if (c.byEnter)
            QTest::keyClick(total, Qt::Key_Return);
        else
            child<QPushButton>(form, "cmdSave")->click();
        EXPECT_EQ(lastBox(), c.box.toStdString()) << c.total;
        // The focus returns to the box, also after a click on Save.
        EXPECT_EQ(QApplication::focusWidget(), total) << c.total;
    }
    EXPECT_TRUE(bookings().isEmpty());
}

TEST_F(ReserveNumbersWindowTest, SampleIdsAreBookedForABatchInUseOrAsANewGroup)
{
    const QString yy = yearCode();
    // The sample ID 00010 on the job makes 00011 the next one.
    addJob("L", yy + "/00007", {yy + "-00010"});
    auto* form = open<frmReserveNumbers>("frmReserveJBL");
    child<QRadioButton>(form, "optSampleNo")->click();
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(form, "mskBatchNo"));
    EXPECT_EQ(child<QLineEdit>(form, "txtTotalSample")->text(), "1");

    // The slash is left out: the box supplies it, as the message below shows.
    type(form, "mskBatchNo", yy + "00077");
    child<QPushButton>(form, "cmdSave")->click();
    EXPECT_EQ(lastBox(), ("Warning: Batch No. ''" + yy + "/00077'' Not existed.").toStdString());
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(form, "mskBatchNo"));

    type(form, "mskBatchNo", yy + "00007");
    type(form, "txtTotalSample", "2");
    QTest::keyClick(child<QLineEdit>(form, "txtTotalSample"), Qt::Key_Return);
    EXPECT_EQ(lastBox(), "Result Save Data: Generate and save Sample ID. complete.");
    // A cleared form and no batch number: this Save books a single sample ID as a new group, shown
    // as ALL-1.
    child<QPushButton>(form, "cmdNew")->click();
    child<QRadioButton>(form, "optSampleNo")->click();
    child<QPushButton>(form, "cmdSave")->click();

    EXPECT_EQ(bookings(), QStringList({"L " + yy + "/00007 " + yy + "-00011 P - me",
                                       "L " + yy + "/00007 " + yy + "-00012 P - me", "L - " + yy + "-00013 P 1 me"}));
    QStringList listed = rows(child<QTreeView>(form, "lsvJBL"));
    for (QString& row : listed)
        row = row.section('|', 1); // the day is today's
    // The batch repeats on each of its rows here, red because it is a registered job.
    EXPECT_EQ(listed, QStringList({yy + "/00007!|" + yy + "-00012|Receptionist One",
                                   yy + "/00007!|" + yy + "-00011|Receptionist One",
                                   "ALL-1|" + yy + "-00013|Receptionist One"}));
}

TEST_F(ReserveNumbersWindowTest, EnterInTheBatchBoxMovesOnForAPendingBookingElsePicks)
{
    const QString yy = yearCode();
    addBooking("L", yy + "/00003", {}, other);
    addJob("L", yy + "/00005");
    auto* form = open<frmReserveNumbers>("frmReserveJBL");
    child<QRadioButton>(form, "optSampleNo")->click();
    auto* batch = child<QLineEdit>(form, "mskBatchNo");
    auto* total = child<QLineEdit>(form, "txtTotalSample");

    // A pending booking is accepted as it stands and the focus moves on.
    type(form, "mskBatchNo", yy + "00003");
    QTest::keyClick(batch, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), total);
    EXPECT_TRUE(pickKind.isEmpty()) << "no pick list";

    // This number is in use as a job but not booked, so Enter opens the pick list, which is
    // cancelled because pickedBatchNo is empty.
    type(form, "mskBatchNo", yy + "00005");
    QTest::keyClick(batch, Qt::Key_Return);
    EXPECT_EQ(pickKind, "L");
    EXPECT_EQ(batch->text(), yy + "/00005") << "a cancelled pick keeps the box";

    pickedBatchNo = yy + "/00003";
    child<QPushButton>(form, "cmd_lov_batch_no")->click();
    EXPECT_EQ(batch->text(), yy + "/00003");
    EXPECT_EQ(form->focusWidget(), total) << "the focus as the main window gets it back from the pick list";
}

TEST_F(ReserveNumbersWindowTest, DeleteWithdrawsOnlyOwnBookingsThatTheRulesOfTheSeriesLetGo)
{
    const QString yy = yearCode();
    addBooking("L", yy + "/00001", yy + "-00001", me);
    addBooking("L", yy + "/00001", yy + "-00002", me);
    addBooking("L", {}, yy + "-00003", other, QDateTime({2016, 1, 28}, {9, 0}), "P", 1);
    auto* form = open<frmReserveNumbers>("frmReserveJBL");
    auto* list = child<QTreeView>(form, "lsvJBL");
    auto* del = child<QPushButton>(form, "cmdDel");
    // Rows: 00002 and 00001 for the batch, then ALL-1 with 00003 of the other booker, all of one day.
    ASSERT_EQ(list->model()->rowCount(), 3);

    // An invalid index leaves the list with no current row.
    list->setCurrentIndex({});
    del->click();
    EXPECT_EQ(lastBox(), "Warning: You not select items in list.");

    chooseRow(list, 2);
    del->click();
    EXPECT_EQ(lastBox(), "Warning: You can delete only your own booked ID.");

    // An own booking, but 00003 is higher in the series, so 00002 may not go.
    chooseRow(list, 0);
    del->click();
    EXPECT_EQ(lastBox(), ("Result Delete Sample ID: Can not delete Sample ID. '" + yy + "-00002'").toStdString());

    // The role stored as SSD may delete another booker's booking; 00003 is also the highest ID, so
    // both rules let it go.
    state.CurrentRoleCode = pelmora::common::Role::fromStored("SSD");
    prompter.answerNext({widgets::MessageAnswer::No});
    chooseRow(list, 2);
    del->click();
    EXPECT_EQ(lastBox(), ("Confirm Delete: Do you want to delete Sample ID. '" + yy + "-00003'").toStdString());
    EXPECT_TRUE(prompter.last().isQuestion());
    EXPECT_EQ(bookings().size(), 3);
    // The No kept the row and its selection, so a second click acts on the same booking, and this
    // time it goes.
    del->click();
    EXPECT_EQ(bookings(), QStringList({"L " + yy + "/00001 " + yy + "-00001 P - me",
                                       "L " + yy + "/00001 " + yy + "-00002 P - me"}));
    EXPECT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), list);
}

TEST_F(ReserveNumbersWindowTest, TheJbiWindowBooksATypedNumberThatTheSeriesDoesNotKnow)
{
    const QString yy = yearCode();
    addBooking("I", yy + "/00005", {}, other);
    addBooking("I", yy + "/00009", {}, me);
    addJob("L", yy + "/00006");
    auto* form = open<frmReserveNumbers>("frmReserveJBI");
    EXPECT_EQ(form->windowTitle(), "Booking JBI Number");
    // Uses findChild directly, because child() would fail the test when the widget is missing.
    EXPECT_EQ(form->findChild<QLineEdit*>("txtTotalBatchNo"), nullptr);
    auto* number = child<QLineEdit>(form, "mskBatchNoJBI");

    // An incomplete number counts as none entered. 00006 is known as a JBL job only, so the JBI
    // series still takes it.
    const struct {
        QString typed;
        QString box;
    } cases[] = {
        {yy + "123", "Valid Data: Please enter Batch No."},
        {"", "Valid Data: Please enter Batch No."},
        {yy + "00005", "Warning: Batch No. '" + yy + "/00005' aleady existed."},
        {yy + "00006", "Result Save Data: Save Batch No.'" + yy + "/00006' complete."},
    };
    for (const auto& c : cases) {
        type(form, "mskBatchNoJBI", c.typed);
        QTest::keyClick(number, Qt::Key_Return);
        EXPECT_EQ(lastBox(), c.box.toStdString()) << c.typed.toStdString();
    }
    EXPECT_EQ(bookings(), QStringList({"I " + yy + "/00005 - P - other", "I " + yy + "/00009 - P - me",
                                       "I " + yy + "/00006 - P - me"}));

    // Any typed JBI number of the user's may go, not only the highest.
    auto* list = child<QTreeView>(form, "lsvJBI");
    chooseRow(list, 0);
    // Makes sure the right row is chosen: 00006 stands at the top although 00009 is the higher
    // number.
    ASSERT_EQ(list->model()->index(0, 1).data().toString(), yy + "/00006");
    child<QPushButton>(form, "cmdDel")->click();
    // The confirm question is the last box, so a successful delete reports nothing more.
    EXPECT_EQ(lastBox(), ("Confirm Delete: Do you want to delete Batch No. '" + yy + "/00006'").toStdString());
    EXPECT_EQ(bookings(), QStringList({"I " + yy + "/00005 - P - other", "I " + yy + "/00009 - P - me"}));
}

} // namespace
