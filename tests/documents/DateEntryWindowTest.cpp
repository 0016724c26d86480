/*
 * Drives the Date Entry window as its user does, with clicks and keys in the search boxes, the
 * grid and its cell editors, and checks the cells, the message boxes and the saved rows. The
 * fixture stores two jobs with three samples and keeps the state the window is built on; a test
 * then calls open(), or openAll() to have the samples listed. Edits stay in the grid until
 * cmd_save writes them, and prompter records the message boxes that lastBox() reads.
 */
#include "MilestoneFixture.h"

#include "common/AppState.h"
#include "common/ServerDates.h"
#include "db/Database.h"
#include "documents/ui/frmDateEntry.h"
#include "shell/WindowRegistry.h"
#include "support/RecordingPrompter.h"
#include "support/ScreenTest.h" // readable texts in failed expectations

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace pelmora;
using documents::ui::frmDateEntry;

namespace {

// Column numbers of the grid, the same as the places in the list of headings the first test
// expects. The tests also use bare numbers: 0 is the running number, 3 the sample ID and 4 the
// batch status.
enum { Mark = 1, Received = 5, Raw = 8, SendCer = 9, ReceiveOri = 10, SendMail = 11, Remark = 12 };

class DateEntryWindowTest : public documents::test::MilestoneTest {
protected:
    DateEntryWindowTest()
    {
        state.DbConnection = &db();
        state.CurrentStaffId = me;
        registry = std::make_unique<shell::WindowRegistry>(state, nullptr, shell::WindowRegistrar{});
        // The year comes from the database's clock, as the dates the window proposes are compared
        // with the server's date too.
        year = db().serverNow().date().year();
        addJob("L", "58/00123", QDateTime({year, 1, 20}, {9, 0}), {"58-00001", "58-00002"});
        addJob("I", "58/00124", QDateTime({year, 1, 5}, {9, 0}), {"58-00003"});
    }

    void open()
    {
        shell::WindowContext context{state, *registry, state.handOff};
        form = std::make_unique<frmDateEntry>(context);
        form->resize(1400, 800);
        form->show();
        form->activateWindow();
        // The tests look at the focus widget and type into editors, which needs an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Opens the window and searches every sample, whatever its receive date.
    void openAll()
    {
        open();
        // The window opens on the last two months, and the samples were received in January: in
        // June the range would begin in April and find none of them.
        box("msk_date_from")->clear();
        box("msk_date_to")->clear();
        form->cmd_search_Click();
    }
    // Widgets are looked up by object name; after a renaming in the form these return null and the
    // tests that use them crash.
    QLineEdit* box(const char* name) { return form->findChild<QLineEdit*>(name); }
    QPushButton* button(const char* name) { return form->findChild<QPushButton*>(name); }
    QTableView* grid() { return form->findChild<QTableView*>("fg"); }
    QString cell(int row, int column) { return grid()->model()->index(row, column).data().toString(); }
    QStringList column(int column)
    {
        QStringList texts;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            texts << cell(row, column);
        return texts;
    }
    void clickCell(int row, int column)
    {
        const QModelIndex index = grid()->model()->index(row, column);
        // A cell outside the visible part has no rectangle to click, so it is scrolled into view
        // first. The click goes to the viewport, whose coordinates visualRect() gives.
        grid()->scrollTo(index);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(index).center());
    }
    // The open cell editor of that name, or null when none is open. A closed editor can remain a
    // hidden child of the grid until Qt deletes it, so finding one by name is not enough.
    QLineEdit* editor(const char* name)
    {
        for (QLineEdit* found : grid()->findChildren<QLineEdit*>(name)) {
            if (found->isVisible())
                return found;
        }
        return nullptr;
    }
    std::string lastBox() const
    {
        return prompter.empty() ? std::string() : (prompter.last().title + "|" + prompter.last().text).toStdString();
    }
    QString screenDate(int day, int month, int yearOf) { return QDate(yearOf, month, day).toString("ddMMyyyy"); }

    common::AppState state;
    pelmora::test::RecordingPrompter prompter;
    std::unique_ptr<shell::WindowRegistry> registry;
    // Declared after the state and the registry it is built on, so it is destroyed before them.
    std::unique_ptr<frmDateEntry> form;
    int year = 0;
};

TEST_F(DateEntryWindowTest, TheWindowOpensOnTheLastTwoMonthsWithNothingListed)
{
    open();
    EXPECT_EQ(form->windowTitle(), "Date Entry");
    EXPECT_EQ(box("msk_date_from")->text(), common::ServerDateAddMonths(db(), -2));
    EXPECT_EQ(box("msk_date_to")->text(), common::ServerDate(db()));
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    const QStringList headings = {"",
                                  "...",
                                  "Batch No.",
                                  "Sample ID",
                                  "Batch Status",
                                  "Received Date",
                                  "Approve Date",
                                  "Req. Doc.",
                                  "Raw Data Submitted",
                                  "Sending to Cert.",
                                  "Receive Original Cert.",
                                  "Sending Mail",
                                  "Remark",
                                  "Raw Data edited by",
                                  "Sending to Cert. edited by",
                                  "Receive Original edited by",
                                  "Sending Mail edited by"};
    QStringList shown;
    for (int c = 0; c < grid()->model()->columnCount(); ++c)
        shown << grid()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(shown, headings);
    for (const char* name : {"cmd_fill", "cmd_clear", "cmd_save"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;

    // Eight digits that fill the box but name no day, as February has no 31st.
    box("msk_date_from")->setText("31022015");
    button("cmd_search")->click();
    EXPECT_EQ(lastBox(), "Warning |Date is invalid format date ");
    EXPECT_EQ(QApplication::focusWidget(), box("msk_date_from"));
    EXPECT_TRUE(button("cmd_search")->isEnabled());

    box("msk_date_from")->clear();
    box("msk_sample")->setText("99-99999");
    // Forgets the warning above, so that the next check can only see a box of this search.
    prompter.clear();
    button("cmd_search")->click();
    EXPECT_EQ(lastBox(), "Search Result | Search sample not found  ");

    box("msk_sample")->clear();
    button("cmd_search")->click();
    // The latest received come first: the job of 20 January before that of 5 January, and within a
    // job the higher sample ID first.
    EXPECT_EQ(column(3), QStringList({"58-00002", "58-00001", "58-00003"}));
    EXPECT_EQ(column(0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(cell(0, 4), "Processing");
    for (const char* name : {"cmd_fill", "cmd_clear", "cmd_save"})
        EXPECT_TRUE(button(name)->isEnabled()) << name;
}

TEST_F(DateEntryWindowTest, EnterInTheCellEditorsWalksTheMilestonesOfARowThenTheNextRow)
{
    openAll();
    clickCell(2, Raw);
    QLineEdit* date = editor("msk_fill_date");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->text(), common::ServerDate(db())) << "an empty cell proposes today";

    // A year two back is refused and the editor stays on its cell.
    QTest::keyClicks(date, screenDate(1, 1, year - 2));
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(lastBox(), "Warning |Date is invalid format date ");
    // The same pointer as before: the editor was kept open, not closed and made anew.
    EXPECT_EQ(editor("msk_fill_date"), date);
    EXPECT_EQ(cell(2, Raw), "");

    // The refused digits are still in the box; selected, they are replaced by the new ones.
    date->selectAll();
    QTest::keyClicks(date, screenDate(2, 1, year));
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(cell(2, Raw), QDate(year, 1, 2).toString("dd-MM-yyyy"));
    EXPECT_EQ(grid()->currentIndex().column(), SendCer);

    grid()->setCurrentIndex(grid()->model()->index(2, SendMail));
    QTest::keyClick(grid(), Qt::Key_Return);
    date = editor("msk_fill_date");
    ASSERT_NE(date, nullptr);
    // Nothing is typed, so Enter takes the proposed date, and today is stored in the cell.
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(grid()->currentIndex().column(), Remark);
    EXPECT_EQ(cell(2, SendMail), common::ServerDate(db()));

    // The remark editor on the last row stores its text and opens nothing more.
    QTest::keyClick(grid(), Qt::Key_Return);
    QLineEdit* remark = editor("txt_fill");
    ASSERT_NE(remark, nullptr);
    QTest::keyClicks(remark, "Client's copy");
    QTest::keyClick(remark, Qt::Key_Return);
    EXPECT_EQ(cell(2, Remark), "Client's copy");
    // Lets an editor that would be opened through the event loop appear before the test says there
    // is none.
    QApplication::processEvents();
    EXPECT_EQ(editor("msk_fill_date"), nullptr);
    EXPECT_EQ(editor("txt_fill"), nullptr);

    // On any other row it opens the first date of the next row.
    clickCell(0, Remark);
    QTest::keyClick(editor("txt_fill"), Qt::Key_Return);
    EXPECT_EQ(grid()->currentIndex(), grid()->model()->index(1, Raw));
    EXPECT_NE(editor("msk_fill_date"), nullptr);
}

TEST_F(DateEntryWindowTest, ADoubleClickSortsByTheColumnAscendingThenEachWayInTurnWithTheMarks)
{
    openAll();
    clickCell(2, Mark); // 58-00003, received first
    const auto doubleClick = [&](int column) {
        const QModelIndex index = grid()->model()->index(0, column);
        grid()->setCurrentIndex(index);
        emit grid()->doubleClicked(index);
    };
    doubleClick(Received);
    // The two samples of 20 January have the same receive time and keep the order they were listed
    // in, 58-00002 before 58-00001.
    EXPECT_EQ(column(3), QStringList({"58-00003", "58-00002", "58-00001"}));
    EXPECT_EQ(column(0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(grid()->model()->index(0, Mark).data(Qt::CheckStateRole), Qt::Checked);
    // The direction turns with each double click, also on another column: the first sort was
    // ascending, so this one is descending.
    doubleClick(3);
    EXPECT_EQ(column(3), QStringList({"58-00003", "58-00002", "58-00001"})) << "descending by sample ID";
    doubleClick(3);
    EXPECT_EQ(column(3), QStringList({"58-00001", "58-00002", "58-00003"}));
    // The mark was set on 58-00003 and has moved with it, from row 0 to row 2.
    EXPECT_EQ(grid()->model()->index(2, Mark).data(Qt::CheckStateRole), Qt::Checked);
    clickCell(2, Mark);
    EXPECT_EQ(grid()->model()->index(2, Mark).data(Qt::CheckStateRole), Qt::Unchecked);
}

TEST_F(DateEntryWindowTest, FillPutsThePanelIntoTheMarkedRowsAndClearTakesThemBack)
{
    addDateEntry("58-00002", QDate(year, 1, 21), colleague, {}, {}, "kept");
    openAll();
    const QString mail = QDate(year, 1, 25).toString("dd-MM-yyyy");
    auto* checkAll = form->findChild<QCheckBox*>("chk_all");

    button("cmd_fill")->click();
    EXPECT_EQ(column(Remark), QStringList({"kept", "", ""})) << "no mark, no change";

    box("msk_send_mail")->setFocus();
    box("msk_send_mail")->setText(mail);
    clickCell(0, Mark);
    clickCell(1, Mark);
    button("cmd_fill")->click();
    EXPECT_EQ(column(SendMail), QStringList({mail, mail, ""}));
    // The remark is always taken from the panel, while an empty date box leaves the cell's date
    // alone: row 0 loses "kept" but keeps its raw data date below.
    EXPECT_EQ(column(Remark), QStringList({"", "", ""})) << "an empty remark box empties the remark";
    EXPECT_EQ(cell(0, Raw), QDate(year, 1, 21).toString("dd-MM-yyyy"));
    EXPECT_EQ(grid()->model()->index(0, Mark).data(Qt::CheckStateRole), Qt::Unchecked);

    box("msk_raw_data")->setFocus();
    box("msk_raw_data")->setText(screenDate(1, 1, year - 2));
    checkAll->click();
    button("cmd_fill")->click();
    EXPECT_EQ(lastBox(), "Warning |Raw data submitted is invalid format date ");
    EXPECT_EQ(QApplication::focusWidget(), box("msk_raw_data"));
    EXPECT_FALSE(checkAll->isChecked());
    EXPECT_EQ(column(Raw).at(1), "") << "a refused fill changes nothing";

    // The marks stay for a corrected fill. CLEAR takes the marked row back, remark included; the
    // unmarked row keeps its edit.
    EXPECT_EQ(grid()->model()->index(2, Mark).data(Qt::CheckStateRole), Qt::Checked);
    // All three rows are marked by now, so these clicks take the marks off rows 1 and 2 and leave
    // row 0 for CLEAR.
    clickCell(1, Mark);
    clickCell(2, Mark);
    button("cmd_clear")->click();
    EXPECT_EQ(column(SendMail), QStringList({"", mail, ""}));
    EXPECT_EQ(column(Remark), QStringList({"kept", "", ""}));
    EXPECT_EQ(grid()->model()->index(0, Mark).data(Qt::CheckStateRole), Qt::Unchecked);
}

TEST_F(DateEntryWindowTest, SaveWritesWhatChangedAndListsAgain)
{
    openAll();
    button("cmd_save")->click();
    EXPECT_EQ(lastBox(), "information|No record to save ");

    clickCell(1, Remark);
    QTest::keyClicks(editor("txt_fill"), "O'Neill's");
    clickCell(0, 3); // leaving the editor stores the remark
    button("cmd_save")->click();
    EXPECT_EQ(lastBox(), "Save Result|Save successful                ");
    // One row is written, for the sample edited in row 1; the two samples nobody touched get none.
    EXPECT_EQ(dateEntries(), QStringList({"58-00001 -|-|- -|-|- -|-|- -|-|- O'Neill's|me|*"}));
    EXPECT_EQ(cell(1, Remark), "O'Neill's") << "listed again from the database";
}

} // namespace
