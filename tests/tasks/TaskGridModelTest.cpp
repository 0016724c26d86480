/*
 * Checks the task grid model against rows of a test database: a fixture writes jobs and lines,
 * runs the grid query for some statuses and fills the model from it, and the tests read cells,
 * marks and edits back. Lines have to be inserted before the fill, because the model shows what
 * the query returned. Rows can be looked up by sample ID, since a fill or a sort decides where a
 * sample lands.
 */
#include "TaskRows.h"

#include "common/DateTexts.h"
#include "db/Query.h"
#include "support/TestDatabase.h"
#include "tasks/TaskQuery.h"
#include "tasks/ui/TaskGridModel.h"

#include <QBrush>
#include <QFont>
#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::tasks;
using namespace pelmora::tasks::ui;
using Grid = TaskGridModel;

namespace {

class TaskGridModelTest : public test::DbTest {
protected:
    // Fills the grid with the lines of the given statuses, in work ("Processing & Reworked") or not.
    void fill(const QStringList& statuses, bool inWork = false)
    {
        TaskFilter filter;
        filter.statuses = statuses;
        db::Query rows = TaskQuery(db(), filter).taskGrid(inWork);
        model.fill(db(), rows, today);
    }
    // Returns -1 for a sample that the grid does not show; the tests pass the result on unchecked,
    // so they ask for samples that they have just filled in.
    int rowOf(const QString& sample) const
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.cell(row, Grid::SampleId) == sample)
                return row;
        }
        return -1;
    }
    void edit(int row, int column, const QString& text) { model.setData(model.index(row, column), text); }
    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.cell(row, column);
        return texts;
    }

    // Members are initialised in the order of their declaration: the chemist is inserted through
    // the row writer, so the row writer must stay above it.
    test::TaskRows rows{db()};
    qint64 chemist = rows.staff("chm", "Malee Suksawat", "Chm", "CHE");
    // The day comes from the database's clock, as do the receive times of the fresh jobs, so the
    // two agree even if the test machine's clock differs.
    QDate today = db().serverNow().date();
    Grid model;
};

} // namespace

TEST_F(TaskGridModelTest, TheFillWritesTheCellsWithTheirMarks)
{
    const qint64 fresh = rows.addJob({"58/00002", db().serverNow(), "L", "N/A", today.addDays(5)});
    const qint64 older =
        rows.addJob({"58/00001", QDateTime(today.addDays(-3), QTime(9, 0)), "L", "N/A", today.addDays(5)});
    const qint64 matrix = rows.addMatrix(7, 3);
    // This line and 58-00002 share the matrix, the first flag and the stored number 2, but differ
    // in status and second flag. Their MRL cells then read 1/2 and Y, their detection cells 7
    // (from the matrix) and 2.
    const qint64 remarked = rows.addItemLine(older, {"58-00001", "P", chemist, {}, matrix, "Y", "Y", 2});
    // The blanks test the trimming of the description. This is also the one line with remarks, and
    // the one whose number gets a star.
    db::execute(
        db(),
        QStringLiteral(
            "UPDATE sample_regis_group SET remarks = ' see note ', sample_description = '   Jasmine rice' WHERE id = %1")
            .arg(remarked));
    rows.addItemLine(older, {"58-00002", "A", chemist, {}, matrix, "Y", "", 2});
    rows.addItemLine(fresh, {"58-00003", "P", chemist});
    fill({"P", "A"});

    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(column(Grid::SampleId), QStringList({"58-00003", "58-00002", "58-00001"}))
        << "batch and sample descending";
    EXPECT_EQ(column(Grid::Number), QStringList({"1", "2", "*3"}));
    const int first = rowOf("58-00001");
    EXPECT_EQ(model.cell(first, Grid::SampleDescription), "Jasmine rice");
    EXPECT_EQ(model.cell(first, Grid::Mrl), "1/2");
    EXPECT_EQ(model.cell(rowOf("58-00002"), Grid::Mrl), "Y");
    EXPECT_EQ(model.cell(first, Grid::DetectionNum), "7") << "in work: the running count";
    EXPECT_EQ(model.cell(rowOf("58-00002"), Grid::DetectionNum), "2") << "approved: the stored number";
    EXPECT_EQ(model.cell(first, Grid::Result), "") << "NULL";
    EXPECT_EQ(model.cell(first, Grid::FileStatus), "Not Approve");
    EXPECT_EQ(model.cell(rowOf("58-00002"), Grid::FileStatus), "Approved");
    EXPECT_EQ(model.cell(first, Grid::ReceiveDate), common::ScreenDate(today.addDays(-3)));
    const int fresher = rowOf("58-00003");
    // A job received today gets the suffix, bold type and green, while the job of three days ago
    // shows the bare date.
    EXPECT_EQ(model.cell(fresher, Grid::ReceiveDate), common::ScreenDate(today) + " !!");
    EXPECT_TRUE(model.data(model.index(fresher, Grid::ReceiveDate), Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(model.data(model.index(fresher, Grid::ReceiveDate), Qt::ForegroundRole).value<QBrush>().color(),
              QColor(0, 255, 0));
    EXPECT_FALSE(model.data(model.index(fresher, Grid::BatchNo), Qt::ForegroundRole).isValid())
        << "only the receive date";

    // Check All both ways; a new fill leaves every row unmarked.
    model.setAllMarked(true);
    EXPECT_TRUE(model.isMarked(0) && model.isMarked(1) && model.isMarked(2));
    model.setAllMarked(false);
    EXPECT_FALSE(model.isMarked(0) || model.isMarked(1) || model.isMarked(2));
    model.toggleMark(1);
    EXPECT_EQ(model.data(model.index(1, Grid::Mark), Qt::CheckStateRole).toInt(), Qt::Checked);
    fill({"P", "A"});
    EXPECT_FALSE(model.isMarked(1));
}

TEST_F(TaskGridModelTest, EditsLandInTheirCellWithTheResultAndDateRules)
{
    const qint64 job = rows.addJob({"58/00001", QDateTime(today.addDays(-3), QTime(9, 0))});
    rows.addItemLine(job, {"58-00001", "P", chemist});
    fill({"P", "RR"}, true);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.cell(0, Grid::Lod), "0.005") << "the item's limits for the lines in work";
    EXPECT_EQ(model.cell(0, Grid::Loq), "0.01");
    // The fill itself puts the limits into the cells, and that must not count as an edit.
    EXPECT_FALSE(model.hasEdits());

    struct Case {
        const char* lod;
        const char* loq;
        const char* typed;
        const char* shown;
    };
    // With both limits set, a value below the LOD reads Not Detected (0.005 against 0.01), one
    // between the limits reads as less than the LOQ (0.02 gives <0.03), and one equal to the LOQ
    // stays as typed. With either limit empty the typed text stays.
    for (const Case& c : std::vector<Case>{{"0.01", "0.03", "0.005", "Not Detected"},
                                           {"0.01", "0.03", "0.02", "<0.03"},
                                           {"0.01", "0.03", "0.03", "0.03"},
                                           {"0.01", "", "0.02", "0.02"},
                                           {"", "0.03", "0.005", "0.005"}}) {
        // The limits go in first, so that the typed number is judged against this case's limits
        // and not those of the case before.
        edit(0, Grid::Lod, c.lod);
        edit(0, Grid::Loq, c.loq);
        edit(0, Grid::Result, c.typed);
        EXPECT_EQ(model.cell(0, Grid::Result), c.shown) << c.lod << " / " << c.loq << " / " << c.typed;
    }
    // A new LOD reclassifies the result at once.
    edit(0, Grid::Lod, "0.01");
    edit(0, Grid::Loq, "0.2");
    edit(0, Grid::Result, "0.05");
    EXPECT_EQ(model.cell(0, Grid::Result), "<0.2");
    edit(0, Grid::Lod, "");
    edit(0, Grid::Result, "0.05");
    EXPECT_EQ(model.cell(0, Grid::Result), "0.05") << "no LOD, no rule";
    // 0.05 lies below the new LOD of 0.1, so the cell changes although the result is not typed
    // again.
    edit(0, Grid::Lod, "0.1");
    EXPECT_EQ(model.cell(0, Grid::Result), "Not Detected");
    EXPECT_EQ(model.editedRows(), QList<int>({0}));

    // A commenced date fills an empty result date with today; emptying it empties both.
    edit(0, Grid::CommencedDate, common::ScreenDate(today.addDays(-1)));
    EXPECT_EQ(model.cell(0, Grid::ResultDate), common::ScreenDate(today));
    edit(0, Grid::CommencedDate, "");
    EXPECT_EQ(model.cell(0, Grid::ResultDate), "");
    EXPECT_FALSE(model.setData(model.index(0, Grid::Item), "x")) << "only the editable columns";
}

TEST_F(TaskGridModelTest, SortingMovesWholeRowsAndNumbersThemAgain)
{
    // The batch numbers run against the receive dates: the highest batch is the oldest job, so
    // ascending dates list the samples from 58-00003 down to 58-00001.
    const qint64 fresh = rows.addJob({"58/00001", db().serverNow()});
    const qint64 older = rows.addJob({"58/00002", QDateTime(QDate(2015, 5, 31), QTime(14, 0))});
    const qint64 oldest = rows.addJob({"58/00003", QDateTime(QDate(2014, 12, 1), QTime(8, 0))});
    rows.addItemLine(fresh, {"58-00001", "P", chemist});
    rows.addItemLine(older, {"58-00002", "P", chemist});
    rows.addItemLine(oldest, {"58-00003", "P", chemist});
    fill({"P"});
    model.toggleMark(rowOf("58-00002"));

    model.sortOn(Grid::ReceiveDate);
    EXPECT_EQ(column(Grid::SampleId), QStringList({"58-00003", "58-00002", "58-00001"}))
        << "dates as dates, ascending first";
    EXPECT_EQ(column(Grid::Number), QStringList({"1", "2", "3"}));
    EXPECT_TRUE(model.isMarked(1)) << "marks move with their rows";
    // A second sort on the same column turns the direction round.
    model.sortOn(Grid::ReceiveDate);
    EXPECT_EQ(column(Grid::SampleId), QStringList({"58-00001", "58-00002", "58-00003"}));
    // The suffix is in the cell's text, yet the row keeps its place by date. The numbers below
    // start from 1 at the top again instead of moving with the rows.
    EXPECT_EQ(model.cell(0, Grid::ReceiveDate), common::ScreenDate(today) + " !!");
    EXPECT_EQ(column(Grid::Number), QStringList({"1", "2", "3"}));
}
