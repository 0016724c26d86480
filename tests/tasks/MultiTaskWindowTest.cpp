/*
 * Drives the scheduled tasks window through real clicks and key presses, and checks what it lists,
 * what its editors accept and what it stores. A test adds jobs and lines, calls login, then open,
 * which builds a window registry from the shared AppState and opens the window in an MDI frame.
 * Message boxes go to a recording prompter: answers are queued before the action that asks, and
 * texts are read afterwards. Expected dates count from the database clock, taken once per test.
 * Results are read from the grid model, and for saves from the tables too.
 */
#include "TaskRows.h"

#include "common/AppState.h"
#include "common/DateTexts.h"
#include "db/Query.h"
#include "shell/SharedWindows.h"
#include "shell/WindowRegistry.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"
#include "tasks/ui/RegisterWindows.h"
#include "tasks/ui/TaskGridModel.h"
#include "tasks/ui/frmmuti_task.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::tasks::ui;
using Grid = TaskGridModel;
using widgets::MessageAnswer;

namespace {

class MultiTaskWindowTest : public test::DbTest {
protected:
    MultiTaskWindowTest()
    {
        state.DbConnection = &db();
        // The unit checks below rely on this row: mg/kg is the accepted unit, and "kg" has to be
        // refused.
        db::execute(db(), "INSERT INTO unit (code, name) VALUES ('MGKG', 'mg/kg')");
        area = new QMdiArea(&frame);
        frame.setCentralWidget(area);
        frame.resize(1400, 900);
        frame.show();
        frame.activateWindow();
        // Key presses and focus changes need an active window, so the frame is shown and waited
        // for before a test opens anything in it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
        today = db().serverNow();
    }
    ~MultiTaskWindowTest() override
    {
        // A test may leave edited rows behind, and closing then asks whether to discard them. The
        // queued Yes answers let the windows close. This has to happen in the destructor body,
        // while the prompter, registry and frame still exist.
        prompter.answerNext({MessageAnswer::Yes, MessageAnswer::Yes});
        if (registry)
            registry->closeAllWindows();
        QApplication::processEvents();
    }

    // Call this before open(): the opening search depends on who is logged in, as a chemist starts
    // with their own lines in work. The section is the one the fixture's staff belong to.
    void login(qint64 staffId, const QString& name, const QString& role)
    {
        state.CurrentStaffId = staffId;
        state.CurrentStaffName = name;
        state.CurrentRoleCode = pelmora::common::Role::fromStored(role);
        state.CurrentSectionId = rows.section("CHE");
    }
    // Returns null if the registry opens no window of this type, hence the ASSERT_TRUE around the
    // calls. The registry is kept in the fixture because later checks and the destructor close
    // windows through it; the window pointer is only borrowed.
    frmmuti_task* open()
    {
        shell::WindowRegistrar registrar;
        shell::registerSharedWindows(registrar);
        registerWindows(registrar);
        registry = std::make_unique<shell::WindowRegistry>(state, area, std::move(registrar));
        shell::MainScreenRequest request;
        request.target = QStringLiteral("frmmuti_task");
        request.focus = true;
        window = qobject_cast<frmmuti_task*>(registry->openMainScreen(request));
        return window;
    }
    template <typename T>
    T* child(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        // ASSERT macros need a void function, so a missing child is reported by name here and null
        // still goes back to the caller.
        EXPECT_TRUE(found) << name;
        return found;
    }
    QTableView* grid() const { return child<QTableView>("fg"); }
    Grid* model() const { return window->model(); }
    void clickCell(int row, int column)
    {
        const QModelIndex index = model()->index(row, column);
        // A cell outside the viewport has no spot that can be clicked, so it is scrolled into view
        // before its rectangle is taken. That rectangle is in viewport coordinates, which is why
        // the click goes to the viewport and not to the table.
        grid()->scrollTo(index);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(index).center());
    }
    // The open cell editor of that name (a closed one is hidden until it is deleted).
    template <typename T>
    T* editor(const char* name) const
    {
        for (T* found : grid()->findChildren<T*>(QString::fromLatin1(name))) {
            if (found->isVisible())
                return found;
        }
        return nullptr;
    }
    void typeInto(QLineEdit* box, const QString& text)
    {
        // Selecting first makes the typed keys replace the old text. Typing, unlike setText, sends
        // the keys through the box's own input handling.
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    QString day(int daysFromToday) const { return common::ScreenDate(today.date().addDays(daysFromToday)); }
    // Received the given number of days before today, at the current time of day.
    qint64 jobDaysAgo(const QString& batch, int days)
    {
        return rows.addJob({batch, today.addDays(-days), "L", "N/A", today.date().addDays(10)});
    }

    common::AppState state;
    QMainWindow frame;
    QMdiArea* area = nullptr;
    std::unique_ptr<shell::WindowRegistry> registry;
    frmmuti_task* window = nullptr;
    test::RecordingPrompter prompter;
    QDateTime today;
    // Must stay above the two staff ids, whose initialisers use it.
    test::TaskRows rows{db()};
    qint64 malee = rows.staff("chm", "Malee Suksawat", "Chm", "CHE");
    qint64 obrien = rows.staff("chm2", "Sean O'Brien", "Chm", "CHE");
};

} // namespace

TEST_F(MultiTaskWindowTest, AChemistOpensOnOwnLinesInWork)
{
    // Five lines, two expected: 58-00003 is already RE, 58-00004 belongs to the other analyst, and
    // the job received 70 days ago lies outside the opening search.
    const qint64 job = jobDaysAgo("58/00001", 3);
    rows.addItemLine(job, {"58-00001", "P", malee});
    rows.addItemLine(job, {"58-00002", "RR", malee});
    rows.addItemLine(job, {"58-00003", "RE", malee});
    rows.addItemLine(job, {"58-00004", "P", obrien});
    rows.addItemLine(jobDaysAgo("58/00002", 70), {"58-00005", "P", malee});
    login(malee, "Malee Suksawat", "Chm");
    ASSERT_TRUE(open());
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
    EXPECT_EQ(window->windowTitle(), "Scheduled Tasks");
    EXPECT_EQ(model()->rowCount(), 2);
    EXPECT_EQ(child<QLabel>("lbltotal")->text(), "2");
    // The result date column is hidden for the Chm role; the SSD login in the next test sees it.
    EXPECT_TRUE(grid()->isColumnHidden(Grid::ResultDate));
    for (const char* button : {"Command2", "Command3", "cmd_resultall", "Command5", "Command1"})
        EXPECT_TRUE(child<QToolButton>(button)->isEnabled()) << button;
    EXPECT_TRUE(child<QCheckBox>("Check1")->isEnabled());
    // Label10 shows up only in the next test, where the list is cut off at its limit.
    EXPECT_FALSE(child<QLabel>("Label10")->isVisibleTo(window));

    // Another analyst's lines: no editor by click or by Enter, and no mark.
    child<QComboBox>("db_ST_staff")->setCurrentText("Sean O'Brien");
    child<QToolButton>("cmd_st_search")->click();
    ASSERT_EQ(model()->rowCount(), 1);
    clickCell(0, Grid::Result);
    EXPECT_FALSE(editor<QComboBox>("txtCell"));
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_FALSE(editor<QComboBox>("txtCell"));
    clickCell(0, Grid::Mark);
    EXPECT_FALSE(model()->isMarked(0));
    EXPECT_FALSE(child<QToolButton>("Command3")->isEnabled());

    // An impossible date stops the search and leaves the grid.
    child<QLineEdit>("msk_ST_FRec")->setText("31-02-2015");
    child<QToolButton>("cmd_st_search")->click();
    EXPECT_EQ(prompter.lastText(), "Date is invalid format date ");
    EXPECT_EQ(model()->rowCount(), 1);
}

TEST_F(MultiTaskWindowTest, AtMost8332TasksAreListedWithoutAWord)
{
    // The recursive query makes 8333 lines, one more than the grid lists, by copying the ids of
    // one template line. The number is padded to five digits by taking the last five characters:
    // for 8333, '00008333' has length 8, so the cut starts at 4 and gives 08333. The template is
    // added while the arguments are built, so it exists before the statement runs.
    const qint64 job = jobDaysAgo("58/00001", 3);
    db::execute(
        db(),
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8333)"
            " INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, item_maintance_id, order_no, method_id, analysts_staff,"
            " status, system_staff, system_date)"
            " SELECT %1, '58-' || substr('0000' || i, length('0000' || i) - 4, 5), g.sample_id, g.commodity_id, g.item_maintance_id, 1, g.method_id, %2, 'P', 1,"
            " g.system_date FROM n, (SELECT sample_id, commodity_id, item_maintance_id, method_id, system_date FROM sample_regis_group WHERE id = %3) g")
            .arg(job)
            .arg(malee)
            .arg(rows.addItemLine(job, {"58-99999", "C", malee})));
    const qint64 support = rows.staff("ssd", "System Support", "SSD", "CHE");
    login(support, "System Support", "SSD");
    ASSERT_TRUE(open());
    // The support user has no lines of their own, so the opening search finds nothing and says so.
    // The prompter is then cleared, so that the check after the second search sees only new
    // messages.
    EXPECT_EQ(prompter.lastText(), " Search items not found  ") << "the opening search tells it too";
    prompter.clear();
    child<QComboBox>("db_ST_staff")->setCurrentText("ALL");
    child<QToolButton>("cmd_st_search")->click();
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
    EXPECT_EQ(model()->rowCount(), 8332);
    EXPECT_EQ(child<QLabel>("lbltotal")->text(), "8332");
    // The cut at 8332 raises no message box; this label is the sign of it.
    EXPECT_TRUE(child<QLabel>("Label10")->isVisibleTo(window));
    EXPECT_FALSE(grid()->isColumnHidden(Grid::ResultDate));
}

TEST_F(MultiTaskWindowTest, TheEditorsCheckWhatIsTyped)
{
    const qint64 job = jobDaysAgo("58/00001", 3);
    rows.addItemLine(job, {"58-00002", "P", malee});
    rows.addItemLine(job, {"58-00001", "P", malee});
    login(malee, "Malee Suksawat", "Chm");
    ASSERT_TRUE(open());
    ASSERT_EQ(model()->rowCount(), 2);
    ASSERT_EQ(model()->cell(0, Grid::Lod), "0.005");

    // The result text rule through the list editor; Enter moves on to the unit.
    for (auto [typed, shown] :
         {std::pair{"0.001", "Not Detected"}, std::pair{"0.007", "<0.01"}, std::pair{"0.01", "0.01"}}) {
        // The limits are LOD 0.005 and LOQ 0.01. 0.001 lies below the LOD and becomes Not
        // Detected, 0.007 lies between them and becomes <0.01, and 0.01 equals the LOQ and stays
        // as typed.
        clickCell(0, Grid::Result);
        auto* result = editor<QComboBox>("txtCell");
        ASSERT_TRUE(result);
        // From the second round on, the cell already holds the text of the round before, which the
        // new value has to replace.
        result->lineEdit()->selectAll();
        QTest::keyClicks(result->lineEdit(), typed);
        QTest::keyClick(result->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(model()->cell(0, Grid::Result), shown) << typed;
        EXPECT_EQ(grid()->currentIndex(), model()->index(0, Grid::Unit));
    }
    // A unit must come from the list: Enter empties the cell and stays; a good one moves on.
    QTest::keyClick(grid(), Qt::Key_Return);
    auto* unit = editor<QComboBox>("txtCell");
    ASSERT_TRUE(unit);
    QTest::keyClicks(unit->lineEdit(), "kg");
    QTest::keyClick(unit->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(prompter.lastText(), "Please select unit from list ");
    EXPECT_EQ(model()->cell(0, Grid::Unit), "");
    EXPECT_EQ(grid()->currentIndex(), model()->index(0, Grid::Unit));
    clickCell(1, Grid::Unit);
    unit = editor<QComboBox>("txtCell");
    ASSERT_TRUE(unit);
    QTest::keyClicks(unit->lineEdit(), "MG/KG");
    QTest::keyClick(unit->lineEdit(), Qt::Key_Return);
    // The typed capitals end up in the spelling of the unit list.
    EXPECT_EQ(model()->cell(1, Grid::Unit), "mg/kg");
    EXPECT_EQ(grid()->currentIndex(), model()->index(1, Grid::Unit)) << "the last row's unit stays";

    // Dates: today opens an empty cell; tomorrow, the day before receipt and 31-02-2015 are refused
    // and keep the editor; the receive day is taken and fills the result date.
    clickCell(0, Grid::CommencedDate);
    auto* date = editor<QLineEdit>("MaskComDate");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->text(), day(0));
    // The job was received on day(-3). Tomorrow is refused because the result date would be today
    // and so lie before it, and day(-4) because it comes before receipt. The impossible date stays
    // last: its message differs from the one awaited after the loop, so that wait cannot succeed
    // on an old text.
    for (auto [typed, message] : {std::pair{day(1), "Result Date less than Commence Date"},
                                  std::pair{day(-4), "Commence Date  less than  Received Date"},
                                  std::pair{QString("31-02-2015"), "Commenced Date is invalid format date "}}) {
        typeInto(date, typed);
        QTest::keyClick(date, Qt::Key_Return);
        EXPECT_EQ(prompter.lastText(), message) << typed.toStdString();
        ASSERT_EQ(editor<QLineEdit>("MaskComDate"), date) << "a refused date keeps its editor";
    }
    // Leaving with a refused date keeps the editor too, and writes nothing.
    typeInto(date, day(1));
    grid()->setFocus();
    // Leaving the editor may be handled only once events run, so the message is waited for instead
    // of read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return prompter.lastText() == "Result Date less than Commence Date"; }));
    ASSERT_EQ(editor<QLineEdit>("MaskComDate"), date);
    EXPECT_EQ(model()->cell(0, Grid::CommencedDate), "");
    // The receive day itself is the earliest date accepted. The result date becomes today, and
    // Enter moves past it to the LOD.
    typeInto(date, day(-3));
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(model()->cell(0, Grid::CommencedDate), day(-3));
    EXPECT_EQ(model()->cell(0, Grid::ResultDate), day(0));
    EXPECT_EQ(grid()->currentIndex(), model()->index(0, Grid::Lod));

    // Clearing the date and leaving empties both dates of the row.
    clickCell(0, Grid::CommencedDate);
    // The accepted date closed the earlier editor, so the pointer has to be fetched again.
    date = editor<QLineEdit>("MaskComDate");
    ASSERT_TRUE(date);
    date->clear();
    grid()->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return model()->cell(0, Grid::CommencedDate).isEmpty(); }));
    EXPECT_EQ(model()->cell(0, Grid::ResultDate), "");
}

TEST_F(MultiTaskWindowTest, AnEditorClosedByAScrollCommitsToItsOwnCell)
{
    const qint64 job = jobDaysAgo("58/00001", 3);
    // Eighty rows let the grid scroll far away from row 0 while its editor is still open.
    for (int i = 1; i <= 80; ++i)
        rows.addItemLine(job, {QStringLiteral("58-%1").arg(i, 5, 10, QLatin1Char('0')), "P", malee});
    login(malee, "Malee Suksawat", "Chm");
    ASSERT_TRUE(open());
    ASSERT_EQ(model()->rowCount(), 80);
    clickCell(0, Grid::Loq);
    auto* limit = editor<QLineEdit>("txtcell2");
    ASSERT_TRUE(limit);
    typeInto(limit, "0.5");
    // The current cell moves to row 40 before the editor has closed. A commit that went by the
    // current cell would write 0.5 there; row 40 keeping 0.01 and row 0 being the only edited row
    // show that it does not.
    grid()->setCurrentIndex(model()->index(40, Grid::Loq));
    grid()->verticalScrollBar()->setValue(grid()->verticalScrollBar()->maximum());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !editor<QLineEdit>("txtcell2"); }));
    EXPECT_EQ(model()->cell(0, Grid::Loq), "0.5");
    EXPECT_EQ(model()->cell(40, Grid::Loq), "0.01");
    EXPECT_EQ(model()->editedRows(), QList<int>({0}));
}

TEST_F(MultiTaskWindowTest, ClosingWithEditedRowsAsks)
{
    rows.addItemLine(jobDaysAgo("58/00001", 3), {"58-00001", "P", malee});
    login(malee, "Malee Suksawat", "Chm");
    ASSERT_TRUE(open());
    // Writing through the model counts as an edit, just like typing, so closing has to ask.
    model()->setData(model()->index(0, Grid::Result), "0.4");
    prompter.answerNext({MessageAnswer::No});
    child<QToolButton>("Command4")->click();
    ASSERT_FALSE(prompter.empty());
    EXPECT_EQ(prompter.last().title, "Confirm");
    EXPECT_EQ(prompter.last().text, "Discard the changes that are not saved?");
    // No must keep both the window and the unsaved value. After Yes the check asks the registry
    // and not the window, which may be gone by then.
    EXPECT_TRUE(registry->isOpen("frmmuti_task"));
    EXPECT_EQ(model()->cell(0, Grid::Result), "0.4");
    prompter.answerNext({MessageAnswer::Yes});
    child<QToolButton>("Command4")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !registry->isOpen("frmmuti_task"); }));
}

TEST_F(MultiTaskWindowTest, SaveStoresTheCompleteEditedRowsAfterAsking)
{
    const qint64 job = jobDaysAgo("58/00001", 3);
    const qint64 complete = rows.addItemLine(job, {"58-00003", "P", malee});
    rows.addItemLine(job, {"58-00002", "P", malee});
    rows.addItemLine(job, {"58-00001", "RR", malee});
    login(malee, "Malee Suksawat", "Chm");
    ASSERT_TRUE(open());
    ASSERT_EQ(model()->rowCount(), 3);
    ASSERT_EQ(model()->cell(0, Grid::SampleId), "58-00003");
    // Writes past the editors and their checks, which lets the test put a text such as 1.2.3 into
    // a limit cell.
    auto set = [&](int row, int column, const QString& text) { model()->setData(model()->index(row, column), text); };
    set(0, Grid::Result, "0.5");
    set(0, Grid::Unit, "mg/kg");
    set(0, Grid::CommencedDate, day(-2));
    set(0, Grid::Lod, "");
    set(1, Grid::Result, "0.7");

    prompter.answerNext({MessageAnswer::No});
    child<QToolButton>("Command3")->click();
    EXPECT_EQ(prompter.last().title, "result");
    // Two rows are edited, but only row 0 has a result, a unit and a commenced date; row 1 has
    // just a result. The untouched third row is not counted.
    EXPECT_EQ(prompter.last().text, "Are you sure you want to save  1 of  2 items ");
    EXPECT_EQ(db::Query(db(), QStringLiteral("SELECT status FROM sample_regis_group WHERE id = %1").arg(complete))
                  .scalar()
                  ->toString(),
              "P");

    // A limit that is no number refuses the save and shows its cell.
    set(0, Grid::Loq, "1.2.3");
    // No answer is queued for this press: the limit is checked before the question, so the refusal
    // comes in its place.
    child<QToolButton>("Command3")->click();
    EXPECT_EQ(prompter.lastText(), "Please enter LOQ in fomat number ");
    EXPECT_EQ(grid()->currentIndex(), model()->index(0, Grid::Loq));
    set(0, Grid::Loq, "0.03");

    prompter.answerNext({MessageAnswer::Yes});
    child<QToolButton>("Command3")->click();
    db::Query stored(
        db(),
        QStringLiteral("SELECT status, result, unit, mdl, loq FROM sample_regis_group WHERE id = %1").arg(complete));
    stored.exec();
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.text(0), "RE");
    EXPECT_EQ(stored.text(1), "0.5");
    EXPECT_EQ(stored.text(2), "mg/kg");
    // The emptied LOD cell is stored as NULL, not as an empty text, and does not stop the save.
    EXPECT_TRUE(stored.isNull(3));
    EXPECT_EQ(model()->rowCount(), 2) << "searched again: the stored line is no longer in work";
    // The search after the save also drops the incomplete 0.7 of row 1, so nothing counts as
    // edited.
    EXPECT_FALSE(model()->hasEdits());
}

TEST_F(MultiTaskWindowTest, FillAllClearAndIsoSaveActOnTheMarkedRows)
{
    db::execute(db(), "INSERT INTO iso_spoce (scope, create_date, staff_id) VALUES ('S15', '2015-01-01', 1)");
    const qint64 mark1 = rows.addIsoMark("ISO1", 1);
    rows.addIsoMark("LAB2", 2);
    db::execute(db(), QStringLiteral("UPDATE item_maintance SET mdlunit = 'mg/kg' WHERE id = %1").arg(rows.itemId()));
    const qint64 job = jobDaysAgo("58/00001", 3);
    rows.addItemLine(job, {"58-00003", "P", malee});
    rows.addDetailLine(rows.addGroupLine(job, "58-00002"), {"58-00002", "P", malee});
    rows.addItemLine(job, {"58-00001", "P", malee});
    login(malee, "Malee Suksawat", "Chm");
    ASSERT_TRUE(open());
    ASSERT_EQ(model()->rowCount(), 3);

    // A unit outside the list changes nothing.
    child<QCheckBox>("Check1")->setChecked(true);
    child<QComboBox>("dbunit")->setCurrentText("kg");
    child<QToolButton>("cmd_resultall")->click();
    EXPECT_EQ(prompter.lastText(), "Please select unit from list ");
    EXPECT_EQ(model()->cell(0, Grid::Unit), "");
    EXPECT_TRUE(model()->isMarked(0));

    // A date after today: results and units filled, no date, one message, marks cleared.
    child<QComboBox>("dbunit")->setCurrentText("[default]");
    // Below the LOD, so the fill applies the same text rule as the editor and writes Not Detected.
    child<QComboBox>("dbresult")->setCurrentText("0.001");
    child<QLineEdit>("msk_com_date")->setText(day(1));
    // Cleared so that the box count covers this press alone: three rows share one message about
    // the date.
    prompter.clear();
    child<QToolButton>("cmd_resultall")->click();
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, "warnning");
    EXPECT_EQ(prompter.last().text, " Commenced date  is mistake ");
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(model()->cell(row, Grid::Result), "Not Detected") << row;
        EXPECT_EQ(model()->cell(row, Grid::Unit), "mg/kg") << "the item's own unit, detail lines too";
        EXPECT_EQ(model()->cell(row, Grid::CommencedDate), "");
        EXPECT_FALSE(model()->isMarked(row));
    }
    EXPECT_FALSE(child<QCheckBox>("Check1")->isChecked());

    // Clear by Esc empties the marked rows only.
    model()->setData(model()->index(1, Grid::CommencedDate), day(0));
    // The fill cleared the marks, so this toggle marks row 1 and no other.
    model()->toggleMark(1);
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Escape);
    EXPECT_EQ(model()->cell(1, Grid::Result), "");
    EXPECT_EQ(model()->cell(1, Grid::ResultDate), "");
    EXPECT_EQ(model()->cell(0, Grid::Result), "Not Detected");

    // ISO SAVE: no marked row writes nothing; two marks ticked link both.
    auto* isoList = child<QTreeWidget>("lst_lab_manager1");
    ASSERT_EQ(isoList->topLevelItemCount(), 2);
    prompter.clear();
    // Row 1 was marked for Esc, yet this press finds no marked row: clearing removes the marks as
    // well. That is why row 1 is toggled again below.
    child<QToolButton>("cmd_iso_save")->click();
    EXPECT_EQ(prompter.lastText(), "Please select items  ");
    for (int i = 0; i < 2; ++i)
        isoList->topLevelItem(i)->setCheckState(1, Qt::Checked);
    model()->toggleMark(0);
    model()->toggleMark(1);
    child<QToolButton>("cmd_iso_save")->click();
    EXPECT_EQ(prompter.lastText(), "ISO update successfully");
    EXPECT_EQ(model()->cell(0, Grid::Iso), "ISO1,LAB2");
    EXPECT_EQ(model()->cell(1, Grid::Iso), "ISO1,LAB2");
    EXPECT_EQ(model()->cell(2, Grid::Iso), "");
    // Two rows times two ticked marks gives four links.
    EXPECT_EQ(count("SELECT count(*) FROM iso_sample"), 4);
    EXPECT_EQ(isoList->topLevelItem(0)->checkState(1), Qt::Unchecked);
    // None ticked removes the marked lines' links.
    model()->toggleMark(0);
    child<QToolButton>("cmd_iso_save")->click();
    EXPECT_EQ(model()->cell(0, Grid::Iso), "");
    EXPECT_EQ(count("SELECT count(*) FROM iso_sample"), 2);
    // The two links left belong to row 1, one for each mark, so exactly one of them points to
    // ISO1.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM iso_sample WHERE iso_master_id = %1").arg(mark1)), 1);
}
