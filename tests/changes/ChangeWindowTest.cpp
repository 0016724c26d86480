/*
 * Drives the change-request window with simulated clicks and keys on a test database, then checks
 * the grid, the list, the prompts and the stored rows. The window fixture writes its lines in the
 * constructor, and open() runs the first search, so rows a test adds must be written before open()
 * or be followed by another search. Prompts are recorded by a prompter, whose answers have to be
 * queued before the click that asks. The later tests work on the grid's model and pager with a
 * generated list that counts its page reads, so they can tell when a page is fetched.
 */
#include "ChangeRows.h"
#include "changes/ChangeRequestStore.h"
#include "changes/ui/ChangeGrid.h"
#include "changes/ui/ChangeGridModel.h"
#include "changes/ui/FrmChang.h"
#include "changes/ui/RegisterWindows.h"
#include "db/Query.h"
#include "support/ScreenTest.h"
#include "support/StaffFixtures.h"
#include "support/TestDatabase.h"
#include "widgets/ListPager.h"
#include "widgets/MaskedEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>

namespace pelmora::changes::ui {
namespace {

using Grid = ChangeGridModel;

// The window opened by the administrator (staff member 1) on lines received today of a job whose
// due day has passed: two approved lines and one whose result request waits, all of the
// administrator, and an approved line of another analyst.
class ChangeWindowTest : public test::ScreenTest<FrmChang> {
protected:
    // The base class is built before the members, so db() can be handed to rows here.
    ChangeWindowTest() : rows(db())
    {
        // The name is read from the staff row itself, so that it matches the entry the window
        // selects in its analyst box.
        state.CurrentStaffName =
            db::Query(db(), QStringLiteral("SELECT name FROM staff WHERE id = 1")).scalar()->toString();
        state.CurrentSectionId = 42;
        // The day comes from the database server, and the window's default receive dates are
        // compared with it.
        today = db().serverNow().date();
        const qint64 job = rows.job(QStringLiteral("26/00001"), today);
        first = rows.itemLine(job, QStringLiteral("26-00001"));
        second = rows.itemLine(job, QStringLiteral("26-00002"));
        waiting = rows.itemLine(job, QStringLiteral("26-00003"));
        const ChangeLineRef others = rows.itemLine(job, QStringLiteral("26-00004"));
        // The fourth line is left out, so a search for the administrator's own lines has something
        // to exclude.
        for (const ChangeLineRef& line : {first, second, waiting})
            rows.setAnalyst(line, 1);
        rows.setAnalyst(
            others, test::addStaff(db(), test::StaffRow::make(QStringLiteral("OT"), QStringLiteral("Other Analyst"))));
        // The status is set directly, without a row in t_rull. Tests that need a real request set
        // this line back to 'A' and go through ChangeRequestStore.
        db::execute(
            db(), QStringLiteral("UPDATE sample_regis_group SET status = 'CR', from_edit_result = 'Y' WHERE id = :id"),
            {{":id", waiting.id}});
        // This has to follow job(), which makes the due day equal to the receive day. Without a
        // WHERE it moves each job stored so far to three days ago.
        db::execute(db(), QStringLiteral("UPDATE sample_regis SET due_date = :past"),
                    {{":past", QDateTime(today.addDays(-3), QTime(0, 0))}});
        db::execute(db(), QStringLiteral("INSERT INTO unit (code, name) VALUES ('MGKG', 'mg/kg')"));
    }

    QTableView* fg() { return find<QTableView>(QStringLiteral("fg")); }
    // The cast is unchecked, so it holds only while the view's model is the ChangeGridModel itself
    // and not a proxy around it.
    Grid* grid() { return static_cast<Grid*>(fg()->model()); }
    QTabBar* tabs() { return find<QTabBar>(QStringLiteral("tbsApp")); }
    void clickTab(int index) { QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabs()->tabRect(index).center()); }
    void clickCell(int row, int column)
    {
        // The cell must be scrolled into view first, since visualRect() of a hidden cell lies
        // outside the viewport and the click would miss. The click goes to the viewport because
        // that is the widget which receives an item view's mouse events.
        fg()->scrollTo(grid()->index(row, column));
        QTest::mouseClick(fg()->viewport(), Qt::LeftButton, {}, fg()->visualRect(grid()->index(row, column)).center());
    }
    // The open editor is found through the keyboard focus, so this must follow an action that
    // gives the editor the focus. With nothing focused it is null.
    QWidget* editor() { return QApplication::focusWidget(); }
    void typeIntoEditor(const QString& text)
    {
        QWidget* box = editor();
        // A failed ASSERT returns from this helper, not from the test that called it.
        ASSERT_NE(box, nullptr);
        // Selecting the present text makes the typed keys replace it instead of adding to it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }
    void enter() { QTest::keyClick(editor(), Qt::Key_Return); }
    // click() does nothing on a disabled button, so a press has no effect while the window keeps
    // that button disabled.
    void press(const char* button) { find<QToolButton>(QString::fromLatin1(button))->click(); }

    test::ChangeRows rows;
    QDate today;
    ChangeLineRef first, second, waiting;
};

TEST_F(ChangeWindowTest, OpensOnTheUsersOwnApprovedLinesOfToday)
{
    open();
    EXPECT_EQ(combo(QStringLiteral("db_ST_staff"))->currentText(), state.CurrentStaffName);
    EXPECT_EQ(combo(QStringLiteral("db_ST_staff"))->itemText(0), QStringLiteral("ALL"));
    EXPECT_EQ(combo(QStringLiteral("db_item_maintance"))->itemText(0), QString());
    EXPECT_EQ(box(QStringLiteral("msk_ST_FRec"))->text(), today.toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_EQ(box(QStringLiteral("msk_ST_TRec"))->text(), today.toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("Option1"))->isChecked());
    EXPECT_EQ(combo(QStringLiteral("cbojobtype"))->currentText(), QStringLiteral("ALL"));
    EXPECT_FALSE(find<QGroupBox>(QStringLiteral("Frame1"))->isVisible());
    EXPECT_TRUE(fg()->isVisible());
    // Four lines were received today. The waiting one and the other analyst's drop out, which
    // leaves two.
    EXPECT_EQ(grid()->rowCount(), 2);
    // The newest sample comes first, so row 0 is the line called second and row 1 the one called
    // first. Later tests count on this order.
    EXPECT_EQ(grid()->cell(0, Grid::SampleId), QStringLiteral("26-00002"));
    EXPECT_EQ(grid()->cell(0, Grid::Status), QStringLiteral("Approved"));
    EXPECT_EQ(grid()->statusCode(0), QStringLiteral("A"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("Label6"))->text(), QStringLiteral("2"));
    EXPECT_EQ(state.CurrentSectionId, 42) << "the login section stays";
    EXPECT_EQ(state.handOff.SelectedAnalystName, state.CurrentStaffName);
    EXPECT_FALSE(state.handOff.SelectedLineId.has_value());
}

TEST_F(ChangeWindowTest, ButtonsAfterTheFirstAndALaterEmptySearch)
{
    // The lines move nine days back, out of the window's default range of today, so the search
    // made on opening finds nothing.
    db::execute(db(), QStringLiteral("UPDATE sample_regis SET receive_date = :past"),
                {{":past", QDateTime(today.addDays(-9), QTime(9, 0))}});
    open();
    EXPECT_EQ(grid()->rowCount(), 0);
    // An empty first search leaves the buttons enabled; the same empty result from the search
    // button disables them.
    for (const char* name : {"cmd_fill", "cmd_clear", "cmd_save"})
        EXPECT_TRUE(find<QToolButton>(QString::fromLatin1(name))->isEnabled()) << name;
    // A leftover selection is planted here, so the check below proves that the search clears it.
    state.handOff.SelectedLineId = 5;
    find<QToolButton>(QStringLiteral("cmd_st_search"))->click();
    for (const char* name : {"cmd_fill", "cmd_clear", "cmd_save"})
        EXPECT_FALSE(find<QToolButton>(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_EQ(find<QLabel>(QStringLiteral("lblNoitem"))->text(), QStringLiteral("0 items"));
    EXPECT_FALSE(state.handOff.SelectedLineId.has_value());
    QComboBox* analyst = combo(QStringLiteral("db_ST_staff"));
    // The focus may rest on the combo box or on a child of it, such as its line edit, so both are
    // accepted.
    EXPECT_TRUE(focused() == analyst || analyst->isAncestorOf(focused()));
}

TEST_F(ChangeWindowTest, ANewSearchShowsItsLinesFromTheTop)
{
    const qint64 job = rows.job(QStringLiteral("26/00002"), today);
    // Fifty more lines, 26-00010 to 26-00059, make the grid longer than its view. The numbers keep
    // two digits so that the IDs stay equally long.
    for (int sample = 10; sample < 60; ++sample)
        rows.setAnalyst(rows.itemLine(job, QStringLiteral("26-000%1").arg(sample)), 1);
    open();
    QScrollBar* scroll = fg()->verticalScrollBar();
    // Without a scroll range the position would be 0 whatever the search did, and the last check
    // would prove nothing.
    ASSERT_GT(scroll->maximum(), 0);
    scroll->setValue(scroll->maximum());
    find<QToolButton>(QStringLiteral("cmd_st_search"))->click();
    EXPECT_EQ(scroll->value(), 0);
}

TEST_F(ChangeWindowTest, RefusedDateKeepsTheRowsShown)
{
    open();
    // Typing the day alone leaves the masked date incomplete, which the search must refuse.
    type(QStringLiteral("msk_ST_FRec"), QStringLiteral("31"));
    find<QToolButton>(QStringLiteral("cmd_st_search"))->click();
    ASSERT_EQ(prompter.boxes().size(), 1);
    // Message texts are compared exactly, including the trailing space.
    EXPECT_EQ(prompter.boxes().front().text, QStringLiteral("Date is invalid format date "));
    // The refused search must not have emptied the grid: the two rows from opening are still
    // there, and the focus goes to the box to correct.
    EXPECT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(focused(), box(QStringLiteral("msk_ST_FRec")));
    EXPECT_TRUE(find<QToolButton>(QStringLiteral("cmd_st_search"))->isEnabled());
}

TEST_F(ChangeWindowTest, WaitingListIsRedForOverdueLinesAndSortingKeepsTheRowsValues)
{
    // A second changed line is needed, because a list of one row could not show a fault in
    // sorting.
    db::execute(db(),
                QStringLiteral("UPDATE sample_regis_group SET status = 'CR', from_edit_result = 'Y' WHERE id = :id"),
                {{":id", second.id}});
    open();
    clickTab(1);
    auto* list = find<QTreeView>(QStringLiteral("lst_App"));
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(find<QGroupBox>(QStringLiteral("Frame1"))->isVisible());
    const QAbstractItemModel* model = list->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, 3).data().toString(), QStringLiteral("26-00003-1"));
    EXPECT_EQ(model->index(0, 19).data().toString(), QStringLiteral("Changed Result"));
    const QStringList before{model->index(0, 29).data().toString(), model->index(1, 29).data().toString()};
    // Emitting the header's signal stands in for a mouse click. Doing it twice on the same column
    // sorts the list two times.
    list->header()->sectionClicked(6);
    list->header()->sectionClicked(6);
    QStringList after{model->index(0, 29).data().toString(), model->index(1, 29).data().toString()};
    // The sort may swap the rows, so both lists are put in order and only the set of values in
    // column 29 is compared.
    after.sort();
    QStringList expected = before;
    expected.sort();
    EXPECT_EQ(after, expected) << "sorting writes no key into a column";
    // The fixture's due day is three days past, which is what turns the row red.
    EXPECT_EQ(model->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0))
        << "a changed line past its due day";
}

TEST_F(ChangeWindowTest, NotApprovedTabShowsTheStatusInRed)
{
    // This is a refused request: new_status is 'NA' with a remark, while the line itself stays
    // 'A'. Its order number 2 is the ending expected in "26-00001-2".
    db::execute(
        db(),
        QStringLiteral(
            "INSERT INTO t_rull (item_id, item_kind, test_item_id, order_no, remark_staff, remark_agm, old_status,"
            " new_status, agm_approved_by, system_staff, system_date) VALUES (:line, 'g', :item, 2, 'asked',"
            " 'No', 'A', 'NA', 1, 1, %1)")
            .arg(db().dialect().nowExpression()),
        {{":line", first.id}, {":item", rows.itemId()}});
    // With the due day ahead, the overdue colour does not apply. The red found below then belongs
    // to the status cell alone, and column 1 must have no colour of its own.
    db::execute(db(), QStringLiteral("UPDATE sample_regis SET due_date = :future"),
                {{":future", QDateTime(today.addDays(3), QTime(0, 0))}});
    open();
    clickTab(2);
    const QAbstractItemModel* model = find<QTreeView>(QStringLiteral("lst_App"))->model();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 3).data().toString(), QStringLiteral("26-00001-2"));
    EXPECT_EQ(model->index(0, 19).data().toString(), QStringLiteral("Not Approved"));
    EXPECT_EQ(model->index(0, 19).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_FALSE(model->index(0, 1).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(model->index(0, 11).data().toString(), QStringLiteral("No"));
}

TEST_F(ChangeWindowTest, SortOfTheGridAlternatesForAllColumns)
{
    open();
    // The signal is emitted directly. The list opens newest first, so the first sort, which is
    // ascending, brings 26-00001 to the top.
    fg()->doubleClicked(grid()->index(0, Grid::SampleId));
    EXPECT_EQ(grid()->cell(0, Grid::SampleId), QStringLiteral("26-00001"));
    // The number follows the position and not the line: 26-00001 stood in the second row before
    // the sort and shows 1 now.
    EXPECT_EQ(grid()->cell(0, Grid::Number), QStringLiteral("1"));
    // The direction is shared by the columns. This sort on another column uses up the descending
    // turn, so the next one on the sample ID is ascending.
    fg()->doubleClicked(grid()->index(0, Grid::TestItem));
    fg()->doubleClicked(grid()->index(0, Grid::SampleId));
    EXPECT_EQ(grid()->cell(0, Grid::SampleId), QStringLiteral("26-00001")) << "the third sort is ascending again";
    EXPECT_EQ(grid()->line(0), first) << "the row's line travels with it";
}

TEST_F(ChangeWindowTest, EditorsWriteOnlyTheirOwnCell)
{
    open();
    // The steps below type into rows 0 and 1, so the test stops here if either is absent.
    ASSERT_EQ(grid()->rowCount(), 2);

    // A free result word is kept and converted against the row's limits; Enter moves to the unit.
    clickCell(0, Grid::EditedResult);
    // The line has LOD 0.05 and LOQ 0.1. A result of 0.07 lies between them and is therefore shown
    // as "<0.1".
    typeIntoEditor(QStringLiteral("0.07"));
    enter();
    EXPECT_EQ(grid()->cell(0, Grid::EditedResult), QStringLiteral("<0.1"));
    EXPECT_EQ(fg()->currentIndex().column(), int(Grid::EditedUnit));

    // A unit that is not in the list is refused and leaves the cell empty.
    clickCell(0, Grid::EditedUnit);
    typeIntoEditor(QStringLiteral("furlongs"));
    enter();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Please select item from list "));
    EXPECT_EQ(grid()->cell(0, Grid::EditedUnit), QString());

    // Letters do not reach the LOD; Enter goes on to the LOQ.
    clickCell(0, Grid::EditedLod);
    // The letter is dropped and the other keys are kept, so "1a.5" arrives as 1.5.
    typeIntoEditor(QStringLiteral("1a.5"));
    enter();
    EXPECT_EQ(grid()->cell(0, Grid::EditedLod), QStringLiteral("1.5"));
    EXPECT_EQ(fg()->currentIndex().column(), int(Grid::EditedLoq));

    // A refused date is not written; the next editor writes into its own cell only.
    clickCell(0, Grid::EditedCommenceDate);
    // The mask supplies the separators, so only digits are typed. 31 February has the right form
    // but does not exist.
    typeIntoEditor(QStringLiteral("31022026"));
    enter();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Commenced Date is invalid format date "));
    EXPECT_EQ(grid()->cell(0, Grid::EditedCommenceDate), QString());
    // Row 1 is edited straight after the refusal in row 0, to show that the refused text does not
    // turn up in either row.
    clickCell(1, Grid::EditedCommenceDate);
    typeIntoEditor(QStringLiteral("01122026"));
    enter();
    EXPECT_EQ(grid()->cell(1, Grid::EditedCommenceDate), QStringLiteral("01-12-2026"));
    EXPECT_EQ(grid()->cell(0, Grid::EditedCommenceDate), QString());

    // A cleared date empties its cell and leaves the Result Date.
    clickCell(1, Grid::EditedCommenceDate);
    QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor(), Qt::Key_Delete);
    // No Enter is sent here: moving the focus back to the grid is what closes the editor and
    // stores the empty date.
    fg()->setFocus();
    EXPECT_EQ(grid()->cell(1, Grid::EditedCommenceDate), QString());
    EXPECT_FALSE(grid()->cell(1, Grid::ResultDate).isEmpty());

    // Enter in the note goes to the next row's result; on the last row it stays.
    clickCell(0, Grid::Note);
    typeIntoEditor(QStringLiteral("Check the standard"));
    enter();
    EXPECT_EQ(fg()->currentIndex(), grid()->index(1, Grid::EditedResult));
    clickCell(1, Grid::Note);
    // The note of the last row has no next row to go to, so the current cell must not move.
    enter();
    EXPECT_EQ(fg()->currentIndex(), grid()->index(1, Grid::Note));

    // Scrolling closes an editor without writing.
    clickCell(1, Grid::Note);
    typeIntoEditor(QStringLiteral("never written"));
    // Moving the scroll bar while the editor is open has to discard the typed text, so the note
    // stays empty.
    fg()->horizontalScrollBar()->setValue(fg()->horizontalScrollBar()->value() + 40);
    EXPECT_EQ(grid()->cell(1, Grid::Note), QString());
    EXPECT_EQ(grid()->cell(0, Grid::Note), QStringLiteral("Check the standard"));
}

TEST_F(ChangeWindowTest, ClearEmptiesTheTickedRowsEditsAndUnticksThem)
{
    open();
    // Both rows get a note but only row 1 is ticked, so the note left in row 0 shows that Clear
    // kept to the ticked row.
    clickCell(0, Grid::Note);
    typeIntoEditor(QStringLiteral("one"));
    enter();
    clickCell(1, Grid::Note);
    typeIntoEditor(QStringLiteral("two"));
    enter();
    clickCell(1, Grid::Tick);
    EXPECT_TRUE(grid()->isTicked(1));
    QList<Qt::CursorShape> cursors; // as each cell is emptied
    // The override cursor is gone again by the time click() returns, so it is sampled inside
    // dataChanged, while the work is running. A missing override is recorded as the arrow.
    QObject::connect(grid(), &QAbstractItemModel::dataChanged, [&] {
        cursors << (QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor);
    });
    find<QToolButton>(QStringLiteral("cmd_clear"))->click();
    // An empty list would pass the next check without proving anything, so at least one change
    // must have been seen.
    EXPECT_FALSE(cursors.isEmpty());
    EXPECT_FALSE(cursors.contains(Qt::ArrowCursor)) << "the hourglass while the rows are emptied";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "and not after";
    EXPECT_EQ(grid()->cell(0, Grid::Note), QStringLiteral("one"));
    EXPECT_EQ(grid()->cell(1, Grid::Note), QString());
    EXPECT_TRUE(grid()->tickedRows().isEmpty());
    // Clear left no ticks behind, so one click on the box has to tick both rows.
    find<QCheckBox>(QStringLiteral("chk_all"))->click();
    EXPECT_EQ(grid()->tickedRows().size(), 2);
}

TEST_F(ChangeWindowTest, FillCopiesThePanelIntoTheTickedRowsOnly)
{
    // The item's default unit is made different from the lines' own mg/kg. That way the result of
    // "[default]" cannot be mistaken for the unit already there.
    db::execute(db(), QStringLiteral("UPDATE item_maintance SET mdlunit = 'ug/kg'"));
    db::execute(db(), QStringLiteral("INSERT INTO unit (code, name) VALUES ('UGKG', 'ug/kg')"));
    open();
    // No row is ticked yet, and the refusals still appear: Fill checks the panel whether or not
    // there are rows to fill.
    combo(QStringLiteral("db_unit"))->setCurrentText(QStringLiteral("furlongs"));
    press("cmd_fill");
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Please select unit from list "));

    combo(QStringLiteral("db_unit"))->setCurrentText(QStringLiteral("[default]"));
    box(QStringLiteral("txt_loq"))->setText(QStringLiteral("0.2"));
    // The date is well formed but three years old, and it is refused with the invalid-format
    // message. The unit had to be corrected first, because its refusal came up before this one.
    type(QStringLiteral("msk_com_date"), today.addYears(-3).toString(QStringLiteral("ddMMyyyy")));
    press("cmd_fill");
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Commenced date is invalid format date "));

    type(QStringLiteral("msk_com_date"), today.toString(QStringLiteral("ddMMyyyy")));
    find<QPlainTextEdit>(QStringLiteral("txt_note"))->setPlainText(QStringLiteral("Wrong dilution"));
    // Only row 1 is ticked, so row 0 serves as the untouched row in the checks below.
    clickCell(1, Grid::Tick);
    // The cursor is sampled during the changes for the same reason as in the Clear test:
    // afterwards it has already been restored.
    QList<Qt::CursorShape> cursors; // as each cell is filled
    QObject::connect(grid(), &QAbstractItemModel::dataChanged, [&] {
        cursors << (QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor);
    });
    press("cmd_fill");
    EXPECT_FALSE(cursors.isEmpty());
    EXPECT_FALSE(cursors.contains(Qt::ArrowCursor)) << "the hourglass while the rows are filled";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "and not after";
    EXPECT_EQ(grid()->cell(1, Grid::EditedUnit), QStringLiteral("ug/kg")) << "the line's own default unit";
    EXPECT_EQ(grid()->cell(1, Grid::EditedLoq), QStringLiteral("0.2"));
    EXPECT_EQ(grid()->cell(1, Grid::EditedCommenceDate), today.toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_EQ(grid()->cell(1, Grid::Note), QStringLiteral("Wrong dilution"));
    EXPECT_EQ(grid()->cell(0, Grid::Note), QString()) << "an unticked row";
    EXPECT_TRUE(grid()->tickedRows().isEmpty());
}

TEST_F(ChangeWindowTest, CheckAllWithALineTakenOffFillsExactlyTheTickedLinesAfterASort)
{
    open();
    auto* all = find<QCheckBox>(QStringLiteral("chk_all"));
    all->click();
    // The click takes the tick off row 0, which is 26-00002, and leaves 26-00001 ticked in row 1.
    clickCell(0, Grid::Tick);
    EXPECT_FALSE(all->isChecked()) << "the box and the rows agree";
    ASSERT_EQ(grid()->cell(1, Grid::SampleId), QStringLiteral("26-00001"));
    // Ascending order moves 26-00001 from row 1 to row 0. If ticks were kept by row number, Fill
    // would now write into the wrong line.
    grid()->sortOn(Grid::SampleId);
    ASSERT_EQ(grid()->cell(0, Grid::SampleId), QStringLiteral("26-00001"));
    EXPECT_EQ(grid()->markedRows(), QList<int>{0});
    find<QPlainTextEdit>(QStringLiteral("txt_note"))->setPlainText(QStringLiteral("Recheck"));
    press("cmd_fill");
    EXPECT_EQ(grid()->cell(0, Grid::Note), QStringLiteral("Recheck"));
    EXPECT_EQ(grid()->cell(1, Grid::Note), QString());
    // Fill has removed the ticks, so these two clicks set them again, and the box must follow
    // without being clicked.
    clickCell(0, Grid::Tick);
    clickCell(1, Grid::Tick);
    EXPECT_TRUE(all->isChecked()) << "every line ticked by hand";
}

TEST_F(ChangeWindowTest, SendAsksThenWritesAndSearchesAgain)
{
    open();
    press("cmd_save");
    EXPECT_EQ(prompter.last().title, QStringLiteral("information"));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("No edited data request "));

    // Values are put into the model directly, past the editors and their own checks, so that they
    // reach the checks made by Send. The row has a changed unit but no note yet, which is the next
    // refusal.
    grid()->setData(grid()->index(0, Grid::EditedUnit), QStringLiteral("mg/kg"));
    press("cmd_save");
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Note require"));

    grid()->setData(grid()->index(0, Grid::Note), QStringLiteral("Unit was wrong"));
    // Row 0 is complete by now and row 1 names a method that does not exist. The count of 0 below
    // shows that nothing is written while one row is still refused.
    grid()->setData(grid()->index(1, Grid::EditedMethod), QStringLiteral("M9 --> Nowhere"));
    grid()->setData(grid()->index(1, Grid::Note), QStringLiteral("Method"));
    press("cmd_save");
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Please select method from list "));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_rull")), 0);

    // The text has the form "code --> name" and matches the second method that ChangeRows
    // inserted.
    grid()->setData(grid()->index(1, Grid::EditedMethod), QStringLiteral("M2 --> Method two"));
    // The question is asked while the click is being handled, so its answer must be waiting
    // beforehand.
    prompter.answerNext({widgets::MessageAnswer::Yes});
    press("cmd_save");
    EXPECT_EQ(prompter.last().title, QStringLiteral("result"));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Are you sure you want to send edit data request 2 items "));
    // The two items are split by kind: the unit change of row 0 becomes a result request and the
    // change in row 1 a method request.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_rull")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_method")), 1);
    EXPECT_EQ(grid()->rowCount(), 0) << "the sent lines left the list";
}

TEST_F(ChangeWindowTest, DoubleClickOpensTheRequestDialogOfTheRow)
{
    ChangeRequestStore store(db());
    // The fixture marked this line as waiting without a request behind it. It goes back to 'A' so
    // that the store can make a real one.
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET status = 'A' WHERE id = :id"),
                {{":id", waiting.id}});
    // The first request is cancelled and the second stays pending, so the line has a closed
    // request in its past as well as the one the dialog must show.
    for (int i = 0; i < 2; ++i) {
        ResultRequest request{{waiting, rows.itemId(), QStringLiteral("A"), {}}, {}, {}, QStringLiteral("asked")};
        store.requestResult(request, 1);
        if (i == 0)
            store.cancel(RequestKind::Result, store.pendingResult(waiting)->id, 1);
    }
    // The dialogs are opened through the window registry, so they have to be registered before the
    // window opens.
    shell::WindowRegistrar registrar;
    registerWindows(registrar);
    open(QStringLiteral("RC"), registrar);
    clickTab(1);
    auto* list = find<QTreeView>(QStringLiteral("lst_App"));
    // Emitting doubleClicked does not select a row the way a mouse does, so the current row is set
    // first.
    list->setCurrentIndex(list->model()->index(0, 0));
    list->doubleClicked(list->currentIndex());
    QWidget* dialog = registry->find(QStringLiteral("FrmeditResult"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lbl_result_sampleid"))->text(), QStringLiteral("26-00003"));
    // isHidden() is used because it tells whether the button itself was hidden, independent of
    // whether its parent is shown on screen.
    EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("cmd_result_ok"))->isHidden());
    EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("cmd_Cancel"))->isHidden());

    // Cancel Request closes the dialog and the window searches again.
    prompter.answerNext({widgets::MessageAnswer::Yes});
    dialog->findChild<QPushButton*>(QStringLiteral("cmd_Cancel"))->click();
    EXPECT_FALSE(registry->isOpen(QStringLiteral("FrmeditResult")));
    EXPECT_EQ(list->model()->rowCount(), 0);

    // An empty list opens nothing.
    list->doubleClicked(QModelIndex());
    EXPECT_FALSE(registry->isOpen(QStringLiteral("FrmeditResult")));
    registry->closeAllWindows();
}

TEST_F(ChangeWindowTest, AWaitingRequestShowsItsOwnNoteNotTheLinesRemark)
{
    ChangeRequestStore store(db());
    // The line gets a remark of its own, different from both request notes, so a dialog reading
    // the wrong field would be noticed.
    db::execute(db(),
                QStringLiteral("UPDATE sample_regis_group SET status = 'A', remarks = 'line remark' WHERE id = :id"),
                {{":id", waiting.id}});
    const RequestLine line{waiting, rows.itemId(), QStringLiteral("A"), {}};
    ASSERT_EQ(store.requestResult({line, {}, {}, QStringLiteral("result note")}, 1), RequestOutcome::Written);
    // The same line now carries a result request and a method request at once, each with its own
    // note.
    ASSERT_EQ(store.requestMethod({{waiting, rows.itemId(), QStringLiteral("A"), QStringLiteral("CR")},
                                   rows.methodId(),
                                   {},
                                   QStringLiteral("method note")},
                                  1),
              RequestOutcome::Written);
    shell::WindowRegistrar registrar;
    registerWindows(registrar);
    open(QStringLiteral("RC"), registrar);
    const struct {
        const char* option;
        const char* dialog;
        const char* note;
    } cases[] = {
        {"Option3", "FrmeditResult", "result note"},
        {"Option4", "FrmEditMethod", "method note"},
    };
    // The two option buttons pick the kind of request, so each round must list exactly one row
    // although both requests wait on the same line.
    for (const auto& c : cases) {
        clickTab(1);
        find<QRadioButton>(QString::fromLatin1(c.option))->click();
        auto* list = find<QTreeView>(QStringLiteral("lst_App"));
        ASSERT_EQ(list->model()->rowCount(), 1) << c.option;
        list->setCurrentIndex(list->model()->index(0, 0));
        list->doubleClicked(list->currentIndex());
        QWidget* dialog = registry->find(QString::fromLatin1(c.dialog));
        ASSERT_NE(dialog, nullptr) << c.dialog;
        EXPECT_EQ(dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtremark"))->toPlainText(), c.note) << c.dialog;
        // The dialog is closed before the next round, which goes back to the main window's tabs
        // and options.
        registry->close(QString::fromLatin1(c.dialog));
    }
    registry->closeAllWindows();
}

// The grid read by its pager in three pages (of two lines unless said, newest sample first; the
// first line of a page approved, the others finished): the view asks for the next page, a sort
// first reads every page left, and the ticks belong to the lines.
class ChangeGridPagesTest : public test::DbTest {
protected:
    // Makes its lines up in SQL, so paging can be tested without stored rows. The read counter
    // belongs to the fixture and is held by reference, so it goes on counting when a new search
    // replaces this list.
    class LinePages : public db::PagedList {
    public:
        LinePages(db::Database& db, int& reads, int linesPerPage = 2)
            : m_db(db), m_reads(reads), m_linesPerPage(linesPerPage)
        {
        }
        const db::ListDeclaration& declaration() const override
        {
            // Ticks are matched to lines by these two columns, so the page query must return both
            // of them under these names.
            static const db::ListDeclaration declared{.identity = {QStringLiteral("flag"), QStringLiteral("item_id")}};
            return declared;
        }
        db::ListPage page(const db::PageRequest& request) override
        {
            ++m_reads;
            // Lines numbered down from the newest, 26-00010 when there are six of them.
            db::Query page(
                m_db,
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT CAST(:first AS integer) UNION ALL SELECT i - 1 FROM n"
                               " WHERE i > :last) SELECT '26-' || substr(CAST(100000 + i AS varchar(10)), 2)"
                               " AS sample_no, CASE WHEN i = :first THEN 'A' ELSE 'F' END AS status,"
                               " 'g' AS flag, i AS item_id FROM n ORDER BY 1 DESC"));
            // With six lines in pages of two, rowsRead 0, 2 and 4 give first = 10, 8 and 6, and
            // :last is one lower each time. The pages are therefore 10-9, 8-7 and 6-5. In the ID,
            // 100000 + 10 loses its leading 1 and becomes "00010".
            const int first = count() + 4 - request.rowsRead;
            page.bind(QStringLiteral(":first"), first).bind(QStringLiteral(":last"), first - m_linesPerPage + 1).exec();
            // More pages follow while rowsRead is below 6 - 2 = 4: true for 0 and 2, false for 4,
            // the last page.
            return {
                .rows = std::move(page), .more = request.rowsRead < count() - m_linesPerPage, .size = m_linesPerPage};
        }
        qint64 count() override { return 3 * m_linesPerPage; }

    private:
        db::Database& m_db;
        int& m_reads;
        int m_linesPerPage;
    };

    // Starts over with a new list, which also drops the ticks. The counter is not reset, so a test
    // that checks reads must allow for each search it made.
    void search()
    {
        pager.search(std::make_shared<LinePages>(db(), reads));
        pager.refresh();
    }
    // The sample IDs of the ticked rows read, in ID order.
    QStringList ticked()
    {
        QStringList ids;
        // markedRows() covers only the rows read so far, so a ticked line on a page still to come
        // is missing here.
        for (const int row : model.markedRows())
            ids << model.cell(row, Grid::SampleId);
        ids.sort();
        return ids;
    }

    // The model is declared before the pager because the pager is initialised with it.
    Grid model;
    widgets::ListPager pager{model, QStringLiteral("change-request lines"), QStringLiteral("LOQ ")};
    int reads = 0;
};

TEST_F(ChangeGridPagesTest, TheNextPageAsTheViewAsksAndEveryPageBeforeASort)
{
    search();
    EXPECT_EQ(model.rowCount(), 2);
    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 4);
    // Row 2 opens the second page and is therefore 26-00008. Row 3 is its second line, which the
    // generated data marks as finished.
    EXPECT_EQ(model.cell(2, Grid::SampleId), QStringLiteral("26-00008"));
    EXPECT_EQ(model.cell(3, Grid::Number), QStringLiteral("4"));
    EXPECT_EQ(model.cell(3, Grid::Status), QStringLiteral("Finished"));

    // Two pages have been read. Sorting them alone would put 26-00007 on top, so the third is
    // fetched first and the order starts at 26-00005.
    model.sortOn(Grid::SampleId);
    EXPECT_EQ(reads, 3);
    EXPECT_FALSE(model.canFetchMore({}));
    ASSERT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.cell(0, Grid::SampleId), QStringLiteral("26-00005"));
    EXPECT_EQ(model.cell(5, Grid::SampleId), QStringLiteral("26-00010"));
}

TEST_F(ChangeGridPagesTest, TicksStayWithTheirLinesThroughASortTheNextPageAndARefresh)
{
    search();
    model.fetchMore({});
    // Rows 0 and 3 are 26-00010 and 26-00007. In ascending order from 26-00005 they move to rows 5
    // and 2.
    model.setMarked(0, true);
    model.setMarked(3, true);
    const QStringList both{QStringLiteral("26-00007"), QStringLiteral("26-00010")};
    model.sortOn(Grid::SampleId);
    EXPECT_EQ(ticked(), both);
    EXPECT_EQ(model.markedRows(), QList<int>({2, 5})) << "the rows moved with their ticks";
    // The refresh goes back to the first page, 26-00010 and 26-00009. The tick of 26-00007 is not
    // lost but shows again once its page is read.
    pager.refresh();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(ticked(), QStringList{QStringLiteral("26-00010")});
    model.fetchMore({});
    EXPECT_EQ(ticked(), both) << "the next page";
    search();
    EXPECT_TRUE(ticked().isEmpty()) << "a new search";
}

TEST_F(ChangeGridPagesTest, TickingTheWholeSearchTicksTheLinesNotReadYetAndTheTickedRowsAreReadForTheAction)
{
    search();
    model.setAllTicked(true);
    EXPECT_TRUE(pager.everyRowMarked());
    // Row 1 is 26-00009. Taking one line off a fully ticked search is remembered as an exception,
    // still without reading the other pages.
    model.setMarked(1, false);
    EXPECT_FALSE(pager.everyRowMarked());
    EXPECT_EQ(reads, 1) << "the ticks alone read nothing";
    // In contrast to markedRows(), tickedRows() fetches the pages left, because an action can
    // write only into rows that are present.
    const QList<int> rows = model.tickedRows();
    EXPECT_EQ(reads, 3) << "Fill and Clear write into the rows: the pages left are read";
    EXPECT_EQ(rows, QList<int>({0, 2, 3, 4, 5}));
    model.setMarked(1, true);
    EXPECT_TRUE(pager.everyRowMarked());
}

TEST_F(ChangeGridPagesTest, CheckAllReadsTheLinesLeftAndEndsOnTheTickOfTheLastLine)
{
    // Pages longer than the grid shows.
    ChangeGrid grid;
    widgets::ListPager gridPager(*grid.model(), QStringLiteral("change-request lines"), QStringLiteral("LOQ "));
    gridPager.search(std::make_shared<LinePages>(db(), reads, 50));
    gridPager.refresh();
    // The small size makes fifty rows overflow the view, so the last line can come into view only
    // by scrolling.
    grid.resize(600, 300);
    grid.show();
    // Pending show and layout events are handled first, so that the view has its real geometry
    // when positions are checked.
    QCoreApplication::processEvents();
    // The index is made anew on each call, because row 149 does not exist until the third page has
    // been read.
    const auto lastTick = [&] { return grid.model()->index(149, Grid::Tick); };

    grid.tickAll(true);
    EXPECT_EQ(reads, 3) << "every page left, read once";
    ASSERT_EQ(grid.model()->rowCount(), 150);
    EXPECT_EQ(grid.model()->markedRows().size(), 150);
    EXPECT_EQ(grid.view()->currentIndex(), lastTick());
    EXPECT_TRUE(grid.view()->viewport()->rect().contains(grid.view()->visualRect(lastTick())))
        << "the last line in view";
    EXPECT_FALSE(grid.model()->canFetchMore({})) << "the grid ends there";

    // The current cell is moved away from the end, so the check after unticking shows that
    // tickAll() brought it back there.
    grid.view()->setCurrentIndex(grid.model()->index(0, Grid::SampleId));
    grid.tickAll(false);
    EXPECT_TRUE(grid.model()->markedRows().isEmpty());
    EXPECT_EQ(grid.view()->currentIndex(), lastTick());
    // The rows were all read by the first call, so unticking needs no further page.
    EXPECT_EQ(reads, 3);
}

} // namespace
} // namespace pelmora::changes::ui
