/*
 * Checks the booking search list: what it shows first, how its filters combine, and how a row
 * leads to the edit dialog. Seeded bookings spread over days, batches, bookers and both series are
 * listed through the window, and the tests compare the rows as text, in part with the two totals.
 * Filters stay set between searches, so the expected rows of the long search test depend on the
 * steps before. The list keeps its rows until a new search, even when the series is switched.
 */
#include "BookingWindowFixture.h"

#include "booking/ui/frmReserveList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace pelmora;
using booking::ui::frmReserveList;

namespace {

QDateTime at(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(9, 0));
}

class ReserveListWindowTest : public booking::test::BookingWindowTest {
protected:
    // 15/00002 is a JBL job and 15/00003 a JBI job, which decides the red batch texts; 15-00014
    // has no batch but group 3.
    ReserveListWindowTest()
    {
        addJob("L", "15/00002");
        addJob("I", "15/00003");
        addBooking("L", "15/00001", {}, me, at(2015, 2, 1));
        addBooking("L", "15/00002", "15-00011", other, at(2015, 2, 28));
        addBooking("L", "15/00002", "15-00010", me, at(2015, 2, 28));
        addBooking("L", "15/00003", "15-00012", other, at(2015, 2, 10));
        addBooking("L", {}, "15-00014", other, at(2015, 3, 1), "P", 3);
        addBooking("L", "14/00001", {}, other, at(2014, 6, 15));
        addBooking("I", "15/00003", "15-00015", me, at(2015, 2, 10));
    }

    frmReserveList* openList()
    {
        auto* form = open<frmReserveList>("frmReserveList");
        QApplication::processEvents(); // the first showing lists
        return form;
    }
    QStringList listed(frmReserveList* form) { return rows(child<QTreeView>(form, "lsvBooking")); }
    QString totals(frmReserveList* form)
    {
        return child<QLabel>(form, "lblTotalBatch")->text() + "/" + child<QLabel>(form, "lblTotalSample")->text();
    }
    static void enterIn(QWidget* field) { QTest::keyClick(field, Qt::Key_Return); }
};

TEST_F(ReserveListWindowTest, TheFirstShowingListsThePendingJblBookingsByDay)
{
    auto* form = openList();
    EXPECT_EQ(listed(form), QStringList({
                                "01-03-2015|ALL-3|15-00014|Anna O'Neill",
                                "28-02-2015|15/00002!|15-00011|Anna O'Neill",
                                "||15-00010|Receptionist One",
                                "10-02-2015|15/00003|15-00012|Anna O'Neill",
                                "01-02-2015|15/00001||Receptionist One",
                                "15-06-2014|14/00001||Anna O'Neill",
                            }))
        << "15/00003 is registered in the other series only";
    // Two bookings are of a batch alone, 15/00001 and 14/00001; the other four carry a sample ID.
    EXPECT_EQ(totals(form), "2/4");
    EXPECT_TRUE(prompter.empty());
}

TEST_F(ReserveListWindowTest, EnterInTheBoxesSearchesWithTheFiltersAsTheyStand)
{
    auto* form = openList();
    type(form, "mskBatchNo", "15/");
    enterIn(child<QLineEdit>(form, "mskBatchNo"));
    EXPECT_EQ(listed(form).size(), 4) << "year code 15 only, no sample ID without a batch";
    EXPECT_EQ(totals(form), "1/3");

    // Enter in the first date box only moves on.
    type(form, "mskDateFrom", "10022015");
    enterIn(child<QLineEdit>(form, "mskDateFrom"));
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(form, "mskDateTo"));
    // Still the four rows of the last search; with the date applied, 15/00001 of 1 February would
    // be gone.
    EXPECT_EQ(listed(form).size(), 4);
    type(form, "mskDateTo", "28022015");
    enterIn(child<QLineEdit>(form, "mskDateTo"));
    // Both end days count: the rows of 10 and 28 February are in.
    EXPECT_EQ(listed(form), QStringList({"28-02-2015|15/00002!|15-00011|Anna O'Neill", "||15-00010|Receptionist One",
                                         "10-02-2015|15/00003|15-00012|Anna O'Neill"}));

    auto* booker = child<QComboBox>(form, "dbcboStaff");
    EXPECT_EQ(booker->currentText(), "ALL");
    // Lower case and part of the name are enough to match Anna O'Neill.
    booker->setEditText("anna o'");
    enterIn(booker);
    EXPECT_EQ(listed(form).size(), 2) << "the apostrophe is searched";

    booker->setEditText("Zed");
    prompter.clear();
    enterIn(booker);
    EXPECT_TRUE(listed(form).isEmpty());
    EXPECT_EQ(totals(form), "0/0");
    ASSERT_FALSE(prompter.empty());
    EXPECT_EQ(prompter.last().title, "Search Result");
    EXPECT_EQ(prompter.last().text, "Search not found.");

    booker->setEditText("");
    enterIn(booker);
    // The year code and the dates still apply, hence 3 rows and not 6.
    EXPECT_EQ(listed(form).size(), 3) << "an empty booker box is every booker";
}

TEST_F(ReserveListWindowTest, ADoubleClickOnASampleIdRowEditsItsBatchInTheRowsOwnSeries)
{
    auto* form = openList();
    auto* list = child<QTreeView>(form, "lsvBooking");
    QString caption;
    QStringList sampleIds;
    // Copies the dialog's content out while it is open, as the checks run after it has closed.
    const auto readDialog = [&](QWidget& dialog) {
        caption = dialog.windowTitle();
        sampleIds.clear();
        auto* grid = child<QTableWidget>(&dialog, "mfg");
        for (int row = 0; row < grid->rowCount(); ++row)
            sampleIds << grid->item(row, 0)->text() + " " + grid->item(row, 1)->text() + " "
                             + grid->item(row, 2)->text();
    };
    whenModalOpens(readDialog);
    // Row 0 belongs to a group without a batch, so the dialog lists by group and the batch column
    // is empty.
    chooseRow(list, 0);
    form->lsvBooking_DblClick();
    EXPECT_EQ(caption, "Edit Batch No <ALL-3>");
    EXPECT_EQ(sampleIds, QStringList({"1 15-00014 "}));

    // The series switched without a search: the rows are still JBL rows.
    child<QRadioButton>(form, "optJBI")->click();
    chooseRow(list, 4); // the batch booking 15/00001
    form->lsvBooking_DblClick();
    // A booking without a sample ID has nothing to edit, so no dialog opens.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    whenModalOpens(readDialog);
    // This row shows a blank batch cell, yet the dialog still opens on its batch 15/00002.
    chooseRow(list, 2);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(caption, "Edit Batch No <15/00002>");
    EXPECT_EQ(sampleIds, QStringList({"1 15-00011 15/00002", "2 15-00010 15/00002"}));
    // The new search follows the switched option, so JBI rows replace the JBL ones.
    EXPECT_EQ(listed(form), QStringList({"10-02-2015|15/00003!|15-00015|Receptionist One"}))
        << "searched again on closing";
}

} // namespace
