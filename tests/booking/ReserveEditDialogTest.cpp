/*
 * Drives the modal dialog that gives booked sample IDs another batch number. A test hands over a
 * function that works on the open dialog, then opens it through the registry, and afterwards
 * checks the reply, the message box and the bookings. One mode sets a single number for all listed
 * rows, the other edits the batch cell of each row; both refuse a number known only in the other
 * series. Save writes, while a dialog left open is cancelled by the fixture.
 */
#include "BookingWindowFixture.h"

#include "booking/ui/ReserveEditRequest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace pelmora;
using booking::ui::ReserveEditRequest;

namespace {

class ReserveEditDialogTest : public booking::test::BookingWindowTest {
protected:
    ReserveEditDialogTest()
    {
        // Two numbers to try: 16/00020 belongs to the JBL series and is accepted, 16/00030 is
        // booked for JBI only and is refused.
        addJob("L", "16/00020");
        addBooking("I", "16/00030", {}, other);
        // The batch under edit: two pending sample IDs of different bookers and a used one that
        // must keep its number.
        addBooking("L", "16/00012", "16-00124", me);
        addBooking("L", "16/00012", "16-00125", other);
        addBooking("L", "16/00012", "16-00123", other, QDateTime({2016, 1, 28}, {9, 0}), "F");
    }

    // Opens the dialog on the batch 16/00012 of the JBL series and runs drive on it; true when it
    // closed by Save.
    bool editBatch(const std::function<void(QWidget&)>& drive)
    {
        // Must come before showModal, which returns only once the dialog has closed.
        whenModalOpens(drive);
        std::any reply;
        return registry->showModal("frmReserveEdit",
                                   ReserveEditRequest{"L", QString("16/00012"), std::nullopt, "16/00012"}, reply);
    }
    // Mouse events of a table go to its viewport, and visualItemRect is in viewport coordinates.
    static void clickCell(QTableWidget* grid, int row, int column)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, column)).center());
    }
    // The cell editor on show (a closed one goes at the next turn of the event loop).
    static QLineEdit* cellEditor(QWidget& dialog)
    {
        for (QLineEdit* editor : dialog.findChildren<QLineEdit*>("txtBatchNO")) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }
};

TEST_F(ReserveEditDialogTest, ChangeAllGivesEveryListedSampleIdAnAcceptedNumberAndCloses)
{
    EXPECT_TRUE(editBatch([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Edit Batch No <16/00012>");
        EXPECT_TRUE(child<QRadioButton>(&dialog, "optChgAll")->isChecked());
        EXPECT_EQ(child<QTableWidget>(&dialog, "mfg")->rowCount(), 2) << "the used booking is not listed";
        type(&dialog, "mskBatchEdit", "1600020");
        QTest::keyClick(child<QLineEdit>(&dialog, "mskBatchEdit"), Qt::Key_Return);
    }));
    ASSERT_FALSE(prompter.empty());
    EXPECT_EQ(prompter.last().title, "Save Result");
    EXPECT_EQ(prompter.last().text, "Save successful                ");
    EXPECT_EQ(bookings(), QStringList({"I 16/00030 - P - other", "L 16/00020 16-00124 P - me",
                                       "L 16/00020 16-00125 P - other", "L 16/00012 16-00123 F - other"}));
}

TEST_F(ReserveEditDialogTest, ANumberOfTheOtherSeriesIsRefusedAndNothingIsWritten)
{
    const QStringList before = bookings();
    EXPECT_FALSE(editBatch([&](QWidget& dialog) {
        type(&dialog, "mskBatchEdit", "1600030");
        child<QPushButton>(&dialog, "cmdSave")->click();
        // The refusal clears the box back to its bare slash and keeps the dialog open, so the
        // false reply comes from the fixture's cancel.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(child<QLineEdit>(&dialog, "mskBatchEdit")->text(), "/");
    }));
    ASSERT_FALSE(prompter.empty());
    EXPECT_EQ(prompter.last().title, "Warning");
    EXPECT_EQ(prompter.last().text, "Batch No '16/00030' not existed.");
    EXPECT_EQ(bookings(), before);
}

TEST_F(ReserveEditDialogTest, RowModeWritesEachChangedCellAndAnEmptiedOneAsNoBatchWithAGroup)
{
    EXPECT_TRUE(editBatch([&](QWidget& dialog) {
        auto* grid = child<QTableWidget>(&dialog, "mfg");
        // Column 0 holds the row number, 1 the Sample ID and 2 the batch number.
        clickCell(grid, 0, 2);
        EXPECT_EQ(cellEditor(dialog), nullptr) << "the Change All mode edits no cell";

        child<QRadioButton>(&dialog, "optChgRow")->click();
        EXPECT_FALSE(child<QLineEdit>(&dialog, "mskBatchEdit")->isEnabled());
        clickCell(grid, 0, 1);
        EXPECT_EQ(cellEditor(dialog), nullptr) << "a Sample ID cell is not edited";

        clickCell(grid, 0, 2);
        QLineEdit* editor = cellEditor(dialog);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), "16/00012");
        QTest::keyClicks(editor, "1600030");
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(prompter.last().text, "Batch No '16/00030' not existed.");
        EXPECT_EQ(grid->item(0, 2)->text(), "16/00012") << "a refused number stays out of the cell";

        // The refused editor is still open, so the second number is typed into it without another
        // click.
        QTest::keyClicks(editor, "1600020");
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(grid->item(0, 2)->text(), "16/00020");
        EXPECT_EQ(grid->currentRow(), 1) << "Enter moves on to the next row";

        clickCell(grid, 1, 2);
        editor = cellEditor(dialog);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        // click() does not move the focus, so the focus is moved first; that closes the editor and
        // stores its empty text.
        child<QPushButton>(&dialog, "cmdSave")->setFocus();
        EXPECT_EQ(grid->item(1, 2)->text(), "") << "leaving the editor empties the cell";
        child<QPushButton>(&dialog, "cmdSave")->click();
    }));
    // Row 0 was the higher ID 16-00125, so it has the new number; the emptied 16-00124 gets group
    // 1. mid(1) skips the JBI booking.
    EXPECT_EQ(bookings().mid(1),
              QStringList({"L - 16-00124 P 1 me", "L 16/00020 16-00125 P - other", "L 16/00012 16-00123 F - other"}));
}

TEST_F(ReserveEditDialogTest, CancelWritesNothingAndAnEmptyListHasNoSave)
{
    const QStringList before = bookings();
    EXPECT_FALSE(editBatch([&](QWidget& dialog) {
        type(&dialog, "mskBatchEdit", "1600020");
        child<QPushButton>(&dialog, "cmdClose")->click();
    }));
    EXPECT_EQ(bookings(), before);

    // No booking belongs to group 9, so the list is empty.
    whenModalOpens([&](QWidget& dialog) {
        EXPECT_EQ(child<QTableWidget>(&dialog, "mfg")->rowCount(), 0);
        EXPECT_FALSE(child<QPushButton>(&dialog, "cmdSave")->isEnabled());
    });
    std::any reply;
    registry->showModal("frmReserveEdit", ReserveEditRequest{"L", std::nullopt, 9, "ALL-9"}, reply);
}

} // namespace
