/*
 * Drives the window that hands task lines to other analysts, through its real widgets, and checks
 * the outcome in the grid, in the recorded messages and in the database. The fixture inserts two
 * analysts and one job with its lines; a test then opens the window under a role, searches, edits
 * or fills, and saves. The last test calls the storing class directly, to check that a failed save
 * is undone as a whole. Answers to questions are queued in the prompter before the action that
 * asks them.
 */
#include "TaskRows.h"

#include "common/AppState.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "shell/WindowRegistry.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"
#include "tasks/AnalystReassignment.h"
#include "tasks/ui/ReassignGrid.h"
#include "tasks/ui/TaskFilterPanel.h"
#include "tasks/ui/frmEditChemist.h"
#include "widgets/MarkedGridModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::tasks;
using namespace pelmora::tasks::ui;
namespace Grid = pelmora::tasks::ui::ReassignGrid;
using widgets::MessageAnswer;

namespace {

class EditChemistWindowTest : public test::DbTest {
protected:
    // The base class has already made the database, so rows can be inserted here. Somchai has the
    // two item lines, one P and one RR, and Malee has the detail line under the group line.
    EditChemistWindowTest()
    {
        state.DbConnection = &db();
        today = db().serverNow();
        somchai = rows.staff("CH01", "Somchai", "Chm", "CHE");
        malee = rows.staff("CH02", "Malee", "Chm", "CHE");
        // Received three days before the server's present time; the date filter test relies on
        // that distance.
        job = rows.addJob({"62/00001", today.addDays(-3)});
        line1 = rows.addItemLine(job, {"62-00001", "P", somchai});
        line2 = rows.addItemLine(job, {"62-00002", "RR", somchai});
        group = rows.addGroupLine(job, "62-00003");
        detail = rows.addDetailLine(group, {"62-00003", "P", malee});
    }
    // The name given here is the one the filter shows at first, while staff id 1 is what a save
    // stamps. A failed ASSERT leaves only this helper, not the test that called it.
    void openAs(const QString& role = QStringLiteral("SM"))
    {
        state.CurrentStaffId = 1;
        state.CurrentStaffName = QStringLiteral("Somchai");
        state.CurrentRoleCode = pelmora::common::Role::fromStored(role);
        registry = std::make_unique<shell::WindowRegistry>(state, nullptr, shell::WindowRegistrar{});
        shell::WindowContext context{state, *registry, state.handOff};
        form = std::make_unique<frmEditChemist>(context);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    frmEditChemist* window() const { return form.get(); }
    template <typename T>
    T* child(const char* name) const
    {
        T* found = form->template findChild<T*>(QString::fromLatin1(name));
        // Reports the missing name but still returns null, so the failure tells which widget was
        // not found.
        EXPECT_TRUE(found) << name;
        return found;
    }
    TaskFilterPanel* panel() const { return child<TaskFilterPanel>("TaskFilterPanel"); }
    QTableView* grid() const { return child<QTableView>("fg"); }
    widgets::MarkedGridModel* model() const { return form->model(); }
    void search() { panel()->cmd_st_search->click(); }
    QStringList column(int c) const
    {
        QStringList texts;
        for (int row = 0; row < model()->rowCount(); ++row)
            texts << model()->cell(row, c);
        return texts;
    }
    int rowOf(const QString& sampleNo) const { return int(column(Grid::SampleId).indexOf(sampleNo)); }
    qint64 analystOf(const QString& table, qint64 id)
    {
        // The table name goes into the text because a name cannot be bound. When the query gives
        // no value the result is -1, which matches no staff id.
        db::Query q(db(), QStringLiteral("SELECT analysts_staff FROM %1 WHERE id = :id").arg(table));
        return q.bind(QStringLiteral(":id"), id).scalar().value_or(QVariant(-1)).toLongLong();
    }
    template <typename T>
    T* editor(const char* name) const
    {
        // A closed editor can remain a child of the grid until its deferred deletion, so only a
        // visible one counts as open.
        for (T* found : grid()->findChildren<T*>(QString::fromLatin1(name))) {
            if (found->isVisible())
                return found;
        }
        return nullptr;
    }

    common::AppState state;
    test::RecordingPrompter prompter;
    // Declared before the form and therefore destroyed after it, since the form's context refers
    // to the registry.
    std::unique_ptr<shell::WindowRegistry> registry;
    std::unique_ptr<frmEditChemist> form;
    // Can use db() here because the base class is complete before the members are initialised.
    test::TaskRows rows{db()};
    QDateTime today;
    qint64 somchai = 0, malee = 0, job = 0, line1 = 0, line2 = 0, group = 0, detail = 0;
};

} // namespace

TEST_F(EditChemistWindowTest, TheSearchReadsTheAnalystItemAndMethodAsPatterns)
{
    openAs();
    EXPECT_EQ(panel()->db_ST_staff->currentText(), "Somchai") << "the user's own lines first";
    search();
    EXPECT_EQ(column(Grid::SampleId), QStringList({"62-00002", "62-00001"}));
    EXPECT_EQ(column(Grid::Status), QStringList({"Reworked Result", "Processing"}));
    // The numbers follow the order of the list, not the sample numbers: 62-00002 comes first and
    // is number 1.
    EXPECT_EQ(column(Grid::Number), QStringList({"1", "2"}));

    // The percent sign matches any rest and the underscore one character, so m_lee finds Malee
    // whatever the case. Som without a wildcard has to match the whole name and finds nothing; an
    // empty text does not filter.
    const struct {
        const char* analyst;
        QStringList found;
    } cases[] = {
        {"Som%", {"62-00002", "62-00001"}},
        {"", {"62-00003", "62-00002", "62-00001"}},
        {"m_lee", {"62-00003"}},
        {"Som", {}},
    };
    for (const auto& c : cases) {
        panel()->db_ST_staff->setEditText(QString::fromLatin1(c.analyst));
        // Emptied before each search, so that a message from the previous case cannot pass for
        // this one.
        prompter.clear();
        search();
        EXPECT_EQ(column(Grid::SampleId), c.found) << c.analyst;
        EXPECT_EQ(prompter.lastText(), c.found.isEmpty() ? QString(" Search items not found  ") : QString())
            << c.analyst;
        EXPECT_EQ(child<QToolButton>("cmd_save")->isEnabled(), !c.found.isEmpty());
    }

    // Dates: a range that ends before the job, and a partly typed date.
    panel()->db_ST_staff->setEditText("");
    // The range ends five days ago and the job came in three days ago, so it falls outside.
    panel()->msk_ST_TRec->setText(today.addDays(-5).toString("dd-MM-yyyy"));
    search();
    EXPECT_EQ(prompter.lastText(), " Search items not found  ");
    // There is no day 32, so the search has to stop at the date instead of reporting an empty
    // list.
    panel()->msk_ST_FRec->setText("32-01-2026");
    search();
    EXPECT_EQ(prompter.lastText(), "Date is invalid format date ");

    // A status typed by hand that is no status word lists nothing.
    panel()->msk_ST_FRec->setText("");
    // With both dates cleared, only the status can be the reason for the empty list.
    panel()->msk_ST_TRec->setText("");
    panel()->cbo_task_status->setEditText("Nonsense");
    search();
    EXPECT_EQ(prompter.lastText(), " Search items not found  ");
}

TEST_F(EditChemistWindowTest, SaveHandsTheMarkedLinesToTheAnalystsInTheirCells)
{
    // A group line and a detail line with the same id number.
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET analysts_staff = :s WHERE id = :id"),
                {{":s", malee}, {":id", group}});
    openAs();
    panel()->db_ST_staff->setEditText("");
    search();
    // The group line now has an analyst of its own, yet the list still holds three rows: two item
    // lines and the detail line.
    ASSERT_EQ(model()->rowCount(), 3);
    // Nothing is marked yet, so the save ends with a message and asks nothing.
    child<QToolButton>("cmd_save")->click();
    EXPECT_EQ(prompter.lastText(), "No record to save ");

    // Fill with a name outside the list refuses; with a listed name fills the marked rows.
    child<QComboBox>("db_fill_staff")->setEditText("Nobody");
    child<QToolButton>("cmd_fill")->click();
    EXPECT_EQ(prompter.lastText(), "Please select analyst from list ");
    // The fill touches marked rows only, so all are marked first. The name is typed in lower case
    // and the cells show the spelling from the list.
    child<QCheckBox>("chk_all")->setChecked(true);
    child<QComboBox>("db_fill_staff")->setEditText("malee");
    child<QToolButton>("cmd_fill")->click();
    EXPECT_EQ(column(Grid::Analyst), QStringList({"Malee", "Malee", "Malee"}));
    // Another connection hands 62-00002 to someone else meanwhile.
    db::execute(*database().openAnotherConnection(),
                QStringLiteral("UPDATE sample_regis_group SET analysts_staff = 1 WHERE id = %1").arg(line2));
    prompter.answerNext({MessageAnswer::Yes});
    child<QToolButton>("cmd_save")->click();
    const QList<widgets::MessageBoxRequest>& boxes = prompter.boxes();
    // Messages from the earlier steps are still recorded, so the three from this save are counted
    // back from the end.
    ASSERT_GE(boxes.size(), 3);
    // The question counts every marked row, including the one that will be turned down and the one
    // whose analyst stays the same.
    EXPECT_EQ(boxes[boxes.size() - 3].text, "Are you sure you want to save  3 items ");
    EXPECT_EQ(boxes[boxes.size() - 2].text, "62-00002 already changed by another user, please search again");
    EXPECT_EQ(boxes.last().text, "Save successful                ");
    EXPECT_EQ(analystOf("sample_regis_group", line1), malee);
    // The other connection's value stays: the save turns down this line alone and still writes the
    // rest.
    EXPECT_EQ(analystOf("sample_regis_group", line2), 1);
    EXPECT_EQ(analystOf("sample_regis_detail", detail), malee);
    EXPECT_EQ(analystOf("sample_regis_group", group), malee);
    db::Query stamp(db(), QStringLiteral("SELECT last_update_chemist_by FROM sample_regis_detail WHERE id = :id"));
    // Malee had this detail line before the save, so the stamp of staff 1 shows that the row was
    // written all the same.
    EXPECT_EQ(stamp.bind(":id", detail).scalar().value_or(QVariant()).toLongLong(), 1)
        << "an unchanged analyst is written and stamped";
    EXPECT_TRUE(model()->markedRows().isEmpty()) << "the search again";
}

TEST_F(EditChemistWindowTest, TheAnalystEditorTakesListedStaffOnly)
{
    openAs();
    // The filter still holds the user's own name, so the grid has two rows and the cursor has room
    // to move down from row 0.
    search();
    const QModelIndex first = model()->index(0, Grid::Analyst);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(first).center());
    auto* list = editor<QComboBox>("txtCell");
    ASSERT_TRUE(list);
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), "Nobody");
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(prompter.lastText(), "Please select staff from list ");
    EXPECT_EQ(model()->cell(0, Grid::Analyst), "");
    // A refused name also keeps the cursor on its row, so the user can try again there.
    EXPECT_EQ(grid()->currentIndex().row(), 0);

    QTest::keyClick(grid(), Qt::Key_Return);
    // Looked up anew, because Return on the grid opens an editor again and the earlier pointer may
    // be out of date.
    list = editor<QComboBox>("txtCell");
    ASSERT_TRUE(list);
    QTest::keyClicks(list->lineEdit(), "malee");
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(model()->cell(0, Grid::Analyst), "Malee");
    // The cell keeps the staff id beside the shown name, and it must change together with the
    // text.
    EXPECT_EQ(model()->key(0, Grid::Analyst).toLongLong(), malee);
    EXPECT_EQ(grid()->currentIndex().row(), 1) << "Enter moves one row down";

    // Closing with an edited row asks first.
    prompter.answerNext({MessageAnswer::No});
    // The answer No keeps the window open, so close() reports false and the edit is not lost.
    EXPECT_FALSE(window()->close());
    EXPECT_TRUE(window()->isVisible());
}

TEST_F(EditChemistWindowTest, ARoleDeniedTheUpdateWritesNothing)
{
    openAs(QStringLiteral("Chm"));
    search();
    ASSERT_EQ(model()->rowCount(), 2);
    EXPECT_FALSE(child<QToolButton>("cmd_save")->isEnabled());
    // Rows are marked through the model, so an empty selection cannot be the reason that nothing
    // is saved. Clicking a disabled button does nothing, hence no message either.
    model()->setAllMarked(true);
    child<QToolButton>("cmd_save")->click();
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(analystOf("sample_regis_group", line1), somchai);
}

TEST_F(EditChemistWindowTest, AFailingLineLeavesEveryLineAsItWas)
{
    AnalystReassignment store(db());
    // The first line is a valid change from Somchai to Malee; the second names staff 999999, an id
    // that the fixture never made, and brings the whole save down.
    EXPECT_THROW(
        store.save({{{line1, true}, "62-00001", somchai, malee}, {{line2, true}, "62-00002", somchai, 999999}}, 1),
        db::DbError);
    // Depth 0 shows that the failed save left no transaction open, and the first line must be back
    // with Somchai.
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(analystOf("sample_regis_group", line1), somchai);
}
