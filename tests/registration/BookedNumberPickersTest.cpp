/*
 * Tests the two pickers for booked numbers, one for batches and one for sample IDs, first through
 * their list queries and then through the dialogs. Bookings are written to the test database, and
 * a list function or a form reads them back. The forms take their input from state.handOff and
 * leave the choice in the Picked fields of state, which must be empty again after any closing
 * without a pick.
 */
#include "PickerFixture.h"

#include "db/Database.h"
#include "db/FiscalYear.h"
#include "registration/BookedNumberPickLists.h"
#include "registration/ui/frmReserveBatchno.h"
#include "registration/ui/frmReserveSample.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pelmora;
using namespace pelmora::registration;
using registration::ui::frmReserveBatchno;
using registration::ui::frmReserveSample;

namespace {

// The dialog tests pass no staff id yet expect the bookings of kMe, so this has to be the user the
// forms run as.
constexpr qint64 kMe = 7;
constexpr qint64 kSomeoneElse = 8;

class BookedNumberPickersTest : public registration::test::PickerTest {
protected:
    // Calls next() straight away, so the list functions must return a query that has already been
    // executed.
    static QStringList texts(db::Query q, const char* column)
    {
        QStringList found;
        while (q.next())
            found << q.text(column);
        return found;
    }
};

TEST_F(BookedNumberPickersTest, TheBatchListOffersOwnPendingBookingsForAReceiptElseEveryNumberInUse)
{
    EXPECT_EQ(currentYearPattern({2016, 1, 28}), "62%");
    // Each row after the first misses one condition of the receipt list: status F, another
    // person's, kind I, a sample ID attached, or another year. The last number belongs to a job
    // and has no booking, so it shows only in the list of numbers in use.
    addBooking("L", "62/00003", {}, kMe);
    addBooking("L", "62/00004", {}, kMe, "F");
    addBooking("L", "62/00005", {}, kSomeoneElse);
    addBooking("I", "62/00006", {}, kMe);
    addBooking("L", "62/00007", "62-00001", kMe);
    addBooking("L", "61/00009", {}, kMe);
    addJob("L", "62/00010", QDateTime({2016, 1, 5}, {9, 0}));

    const struct {
        const char* name;
        bool receiptMode;
        QString pattern;
        QStringList found;
    } cases[] = {
        {"own pending batch bookings of the kind", true, "62%", {"62/00003"}},
        {"an empty search lists every year", true, "", {"62/00003", "61/00009"}},
        {"every number of the kind in use", false, "62%", {"62/00010", "62/00007", "62/00005", "62/00004", "62/00003"}},
        {"a plain number matches itself", false, "62/00005", {"62/00005"}},
        {"a quote is searched, not run", false, "62/0000'", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts(listBatchNumbers(db(), "L", c.receiptMode, kMe, c.pattern), "batch_no"), c.found) << c.name;
}

TEST_F(BookedNumberPickersTest, TheBatchListOpensOnTheCurrentYearAndHandsBackOnlyAPick)
{
    // Taken from the server's date, as the dialog opens on the current year; a fixed year would
    // make the test fail later.
    const QString yy = QString::number(db::fiscalYearCode(db().serverNow().date()));
    addBooking("L", yy + "/00003", {}, kMe);
    addBooking("L", yy + "/00004", {}, kMe);
    addBooking("L", "55/00001", {}, kMe);
    state.handOff.BookingRegisFlag = "L";
    state.handOff.ReceiptMode = true;

    EXPECT_TRUE(openModal<frmReserveBatchno>("frmReserveBatchno", [&](frmReserveBatchno& form) {
        EXPECT_EQ(form.windowTitle(), "BATCH NO");
        EXPECT_EQ(form.findChild<QLineEdit*>("txtSearch")->text(), yy + "%");
        EXPECT_EQ(shown(form.list(), 0), QStringList({yy + "/00004", yy + "/00003"}));
        // The newest number is on top and current, so one step down reaches 00003, which Return
        // then picks.
        QTest::keyClick(form.list(), Qt::Key_Down);
        QTest::keyClick(form.list(), Qt::Key_Return);
    }));
    EXPECT_EQ(state.PickedReservedBatchNo, yy + "/00003");

    EXPECT_FALSE(openModal<frmReserveBatchno>(
        "frmReserveBatchno", [&](frmReserveBatchno& form) { form.findChild<QPushButton*>("cmdCancel")->click(); }));
    EXPECT_FALSE(state.PickedReservedBatchNo) << "Cancel after an earlier pick hands back nothing";

    // A leftover value shows that opening the form clears the pick, even when it closes without
    // one.
    state.PickedReservedBatchNo = "stale";
    EXPECT_FALSE(openModal<frmReserveBatchno>("frmReserveBatchno", [&](frmReserveBatchno& form) {
        auto* search = form.findChild<QLineEdit*>("txtSearch");
        search->setText("70/%");
        QTest::keyClick(search, Qt::Key_Return);
        // ASSERT_EQ returns from the lambda only, so the checks after openModal still run.
        ASSERT_EQ(form.list()->model()->rowCount(), 0);
        QTest::mouseDClick(form.list()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_TRUE(form.isHidden()) << "a double click on an empty list closes it";
    }));
    EXPECT_FALSE(state.PickedReservedBatchNo);
}

TEST_F(BookedNumberPickersTest, TheSampleListOffersOwnPendingIdsOfTheBatchThenThoseWithoutABatch)
{
    // Added out of order, since the list must sort 00014 before 00016. The next three rows are
    // left out for status F, another person and another batch.
    addBooking("L", "62/00007", "62-00016", kMe);
    addBooking("L", "62/00007", "62-00014", kMe);
    addBooking("L", "62/00007", "62-00017", kMe, "F");
    addBooking("L", "62/00007", "62-00018", kSomeoneElse);
    addBooking("L", "62/00008", "62-00019", kMe);
    addBooking("I", {}, "62-00015", kMe, "P", 3);
    addBooking("L", {}, "62-00013", kSomeoneElse, "P", 4);
    // With neither a batch nor an allocation number there is nothing to build a text from, so this
    // booking becomes the empty last row.
    addBooking("L", {}, "62-00020", kMe);

    const auto list = [&](const QString& batch, const QString& pattern) {
        return texts(listBookedSampleIds(db(), batch, kMe, pattern), "pick_text");
    };
    EXPECT_EQ(list("62/00007", ""), QStringList({"62/00007#62-00014", "62/00007#62-00016", "ALL-3#62-00015", ""}));
    EXPECT_EQ(list(" 62/00007 ", "62-00016"), QStringList({"62/00007#62-00016", "ALL-3#62-00015", ""}))
        << "the search narrows the batch's IDs only";
    // A mask without digits names no batch, so only the bookings without one remain. They ignore
    // the search text, even one with a quote in it.
    EXPECT_EQ(list("__/_____", "6'"), QStringList({"ALL-3#62-00015", ""}));

    state.handOff.BookingRegisFlag = "L";
    state.handOff.RegistrationBatchText = "62/00007";
    EXPECT_TRUE(openModal<frmReserveSample>("frmReserveSample", [&](frmReserveSample& form) {
        EXPECT_EQ(form.windowTitle(), "Sample ID for < JBL62/00007 >");
        QTest::keyClick(form.list(), Qt::Key_Return);
        EXPECT_TRUE(form.isVisible()) << "Enter does nothing";
        doubleClickRow(form.list(), 3);
        EXPECT_TRUE(form.isVisible()) << "a row without a text holds nothing to pick";
        // Row 2 reads ALL-3#62-00015, and only the part after the # is handed back.
        doubleClickRow(form.list(), 2);
    }));
    EXPECT_EQ(state.PickedReservedSampleId, "62-00015");

    // The kind changes the title from JBL to JBI but not the rows: the empty row comes from a
    // booking of kind L and is still listed.
    state.handOff.BookingRegisFlag = "I";
    state.handOff.RegistrationBatchText = "__/_____";
    EXPECT_FALSE(openModal<frmReserveSample>("frmReserveSample", [&](frmReserveSample& form) {
        EXPECT_EQ(form.windowTitle(), "Sample ID for < JBI__/_____ >");
        EXPECT_EQ(shown(form.list(), 0), QStringList({"ALL-3#62-00015", ""}));
        form.findChild<QPushButton*>("cmdCancel")->click();
    }));
    EXPECT_FALSE(state.PickedReservedSampleId);
}

} // namespace
