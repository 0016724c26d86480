/*
 * Checks how a grid model sorts, numbers its rows and tells loaded cells from edited ones. gridOf
 * builds a three-column model through setRows, and columnOf reads one column back in the present
 * row order, so the tests compare whole columns. The model keeps its sort direction from one
 * sortOn to the next, so the order and number of those calls decide what each expectation must
 * say.
 */
#include "widgets/MarkedGridModel.h"

#include <gtest/gtest.h>

using namespace pelmora;
using widgets::MarkedGridCell;
using widgets::MarkedGridModel;
using widgets::MarkedGridOrder;

namespace {

// Column indexes; they must follow the order in which gridOf lists its columns.
enum { Number, Mark, Value };

// A grid of a row number, a mark and one editable column sorted by the given order.
std::unique_ptr<MarkedGridModel> gridOf(MarkedGridOrder order, const QStringList& values,
                                        MarkedGridOrder markOrder = {})
{
    auto model = std::make_unique<MarkedGridModel>(QList<widgets::MarkedGridColumn>{{"", 400},
                                                                                    {"...", 250, {}, false, markOrder},
                                                                                    {"Value", 1000, {}, true, order}},
                                                   Mark);
    QList<QList<MarkedGridCell>> rows;
    // Only the value is given; the number cell stays empty and the model fills it with 1, 2, 3.
    for (const QString& value : values)
        rows.append({{}, {}, {value}});
    model->setRows(rows);
    return model;
}

QStringList columnOf(const MarkedGridModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.cell(row, column);
    return texts;
}

struct OrderCase {
    MarkedGridOrder order;
    QStringList values;
    // Needs three distinct values, since the test expects the numbers 1 to 3 and takes the exact
    // reverse as the descending order.
    QStringList ascending;
};

class MarkedGridOrderTest : public testing::TestWithParam<OrderCase> {};

} // namespace

TEST_P(MarkedGridOrderTest, ADoubleClickSortsAscendingThenDescendingAndNumbersTheRowsAgain)
{
    const OrderCase& c = GetParam();
    const auto model = gridOf(c.order, c.values);
    model->sortOn(Value);
    EXPECT_EQ(columnOf(*model, Value), c.ascending);
    EXPECT_EQ(columnOf(*model, Number), QStringList({"1", "2", "3"}));
    model->sortOn(Value);
    QStringList descending = c.ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(columnOf(*model, Value), descending);
}

// As a number 9 precedes 10, though as text 10 would come first. An empty date comes first, and
// 31-12-2025 precedes 02-01-2026 by its year, whatever text trails the date.
INSTANTIATE_TEST_SUITE_P(Orders, MarkedGridOrderTest,
                         testing::Values(OrderCase{MarkedGridOrder::NumberOrText, {"10", "9", "b"}, {"9", "10", "b"}},
                                         OrderCase{MarkedGridOrder::NumberThenText, {"b", "10", "A"}, {"10", "A", "b"}},
                                         OrderCase{MarkedGridOrder::Date,
                                                   {"02-01-2026 !!", "", "31-12-2025"},
                                                   {"", "31-12-2025", "02-01-2026 !!"}}));

TEST(MarkedGridModelTest, TheMarkColumnSortsOnlyByMarkAndAKeptColumnOnlyTurnsTheDirection)
{
    const auto unsorted = gridOf(MarkedGridOrder::NumberOrText, {"a", "b", "c"});
    unsorted->setMarked(0, true);
    unsorted->sortOn(Mark);
    EXPECT_TRUE(unsorted->isMarked(0)) << "a mark column without the Mark order does not sort";

    const auto model = gridOf(MarkedGridOrder::Kept, {"c", "a", "b"}, MarkedGridOrder::Mark);
    model->setMarked(0, true);
    // Ascending puts unmarked rows first: c, marked at row 0, moves to row 2 and takes its mark
    // along.
    model->sortOn(Mark);
    EXPECT_EQ(columnOf(*model, Value), QStringList({"a", "b", "c"}));
    EXPECT_EQ(model->markedRows(), QList<int>{2});
    model->sortOn(Value); // the rows stay; the direction takes its turn, ascending comes again
    EXPECT_EQ(columnOf(*model, Value), QStringList({"a", "b", "c"}));
    // One direction serves all columns: had the sort on the kept column not turned it, this one
    // would be descending and put c first.
    model->sortOn(Mark);
    EXPECT_EQ(columnOf(*model, Value), QStringList({"a", "b", "c"}));

    const auto kept = gridOf(MarkedGridOrder::NumberOrText, {"b", "a"}, MarkedGridOrder::Kept);
    kept->sortOn(Mark); // the rows stay; the next sort is descending
    kept->sortOn(Value);
    EXPECT_EQ(columnOf(*kept, Value), QStringList({"b", "a"}));
}

TEST(MarkedGridModelTest, AScreensOwnNumbersStayUntilASortAndAppendedRowsNumberOn)
{
    const auto model = gridOf(MarkedGridOrder::NumberOrText, {});
    // The first row brings its own number text, which is kept; the others leave theirs empty and
    // are numbered by position.
    model->setRows({{{"*1"}, {}, {"b"}}, {{}, {}, {"c"}}});
    model->appendRows({{{}, {}, {"a"}}});
    EXPECT_EQ(columnOf(*model, Number), QStringList({"*1", "2", "3"}));
    EXPECT_TRUE(model->changedRows().isEmpty());
    model->sortOn(Value);
    EXPECT_EQ(columnOf(*model, Value), QStringList({"a", "b", "c"}));
    EXPECT_EQ(columnOf(*model, Number), QStringList({"1", "2", "3"}));
}

TEST(MarkedGridModelTest, ARefreshedCellIsNoChangeOfTheUsers)
{
    const auto model = gridOf(MarkedGridOrder::NumberOrText, {"a"});
    // Replaces the loaded value as well as the shown one, so restoreLoaded below returns to this
    // text and not to "a".
    model->refreshCell(0, Value, "from the database");
    EXPECT_EQ(model->cell(0, Value), "from the database");
    EXPECT_FALSE(model->hasChanges());
    model->setCell(0, Value, "typed");
    model->restoreLoaded(0);
    EXPECT_EQ(model->cell(0, Value), "from the database");
}

TEST(MarkedGridModelTest, ARowTakesBackItsLoadedCells)
{
    const auto model = gridOf(MarkedGridOrder::NumberOrText, {"a", "b"});
    // The last argument is the cell's key; restoring must drop it too, back to an invalid
    // QVariant.
    model->setCell(1, Value, "edited", 7);
    ASSERT_EQ(model->changedRows(), QList<int>{1});
    model->restoreLoaded(1);
    EXPECT_EQ(model->cell(1, Value), "b");
    EXPECT_EQ(model->key(1, Value), QVariant());
    EXPECT_TRUE(model->changedRows().isEmpty());
}
