/*
 * Checks the path of query rows into a list: refill loads an executed query into the model, the
 * proxy returned by showIn orders the rows as the sorter directs, and the view shows them. Without
 * a sort the model hands its rows over in pages, so totalRows and rowCount can differ. After a
 * sort, a row's place in the proxy is no longer its place in the model, so the tests map between
 * the two. The fixture gives each test a model, view and sorter of its own; lists with other
 * columns are built inside the tests.
 */
#include "widgets/QueryTableModel.h"
#include "db/Query.h"
#include "support/TestDatabase.h"
#include "widgets/ListSortProxy.h"
#include "widgets/ListViewSorter.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTreeView>
#include <algorithm>
#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::widgets;

namespace {

// 50,000 generated rows: an id, a code whose text order differs from its number order, an amount
// and a date, without a table behind them.
const QString kRows = QStringLiteral(
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :rows) "
    "SELECT i AS id, 'S' || (i * 7919 % 50000) AS code, (i % 1000) * 1.5 AS amount, "
    " CASE WHEN i % 10 = 0 THEN NULL ELSE '2015-03-' || CASE WHEN i % 28 + 1 < 10 THEN '0' ELSE '' END || (i % 28 + 1) END AS received "
    "FROM n");

QStringList columnTexts(const QAbstractItemModel& model, int column)
{
    // Counts only the rows handed over so far; given the proxy, the texts come in sorted order.
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

class QueryTableModelTest : public test::DbTest {
protected:
    QueryTableModelTest()
        : model({{.field = "code", .header = "Code", .width = 90},
                 {.field = "amount",
                  .header = "Amount",
                  .width = 70,
                  .sort = ListSortType::Decimal,
                  .alignment = Qt::AlignRight},
                 {.field = "received", .header = "Received", .width = 80, .sort = ListSortType::Date}})
    {
        // The id is read from the query without being a column, and checked rows are reported by
        // it.
        model.setIdField("id");
        model.setCheckable(true);
        view.setObjectName("lstRows");
        proxy = model.showIn(&view, sorter);
        view.resize(500, 400);
        view.show();
    }

    void fill(int rows)
    {
        db::Query q(db(), kRows);
        q.bind(":rows", rows).exec();
        model.refill(q);
    }

    // Members are destroyed in reverse order, so the view goes before the model it shows.
    QueryTableModel model;
    QTreeView view;
    ListViewSorter sorter;
    ListSortProxy* proxy = nullptr;
};

} // namespace

TEST_F(QueryTableModelTest, FiftyThousandRowsSortByTypedValuesAndKeepTheirChecks)
{
    fill(50000);
    EXPECT_EQ(model.totalRows(), 50000);
    EXPECT_LE(model.rowCount(), 50000);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Amount");
    EXPECT_EQ(view.header()->sectionSize(0), 90);

    model.setChecked(4, true);     // id 5
    model.setChecked(49999, true); // id 50000, not yet handed to the view
    EXPECT_EQ(model.checkedIds(), (QList<qint64>{5, 50000}));

    sorter.SortBy(1, Qt::AscendingOrder); // by amount, a number: 0 < 1.5 < 15 < 150
    ASSERT_EQ(proxy->rowCount(), 50000);  // sorting takes every row, not only the first page
    double previous = -1;
    // Steps of 997 sample 51 rows, from 0 to 49850, instead of reading all 50,000.
    for (int row = 0; row < proxy->rowCount(); row += 997) {
        // valueAt takes the model's row, so the sorted position must first be mapped back by
        // rowOf.
        const double amount = model.valueAt(model.rowOf(proxy->index(row, 0)), "amount").toDouble();
        EXPECT_LE(previous, amount) << row;
        previous = amount;
    }

    sorter.SortBy(2, Qt::AscendingOrder); // by date: empty dates first, then by day
    EXPECT_EQ(proxy->index(0, 2).data().toString(), "");
    // Every tenth of the 50,000 ids has no date, so rows 0 to 4999 are empty and row 5000 is the
    // first with a day.
    EXPECT_EQ(proxy->index(5000, 2).data().toString(), "01-03-2015");
    EXPECT_EQ(proxy->index(49999, 2).data().toString(), "28-03-2015");

    EXPECT_EQ(model.checkedIds(), (QList<qint64>{5, 50000})); // sorting moves no mark
    // This row has an empty date, so its id is a multiple of 10; being unchecked so far, it raises
    // the count from 2 to 3.
    const QModelIndex first = proxy->index(0, 0);
    EXPECT_TRUE(proxy->setData(first, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(model.checkedIds().size(), 3);
    EXPECT_TRUE(model.checkedIds().contains(*model.idAt(first)));
    model.setAllChecked(false);
    EXPECT_TRUE(model.checkedIds().isEmpty());
}

TEST_F(QueryTableModelTest, AFillLongerThanAPageIsSortedWholeOnceInTheUsersOrder)
{
    fill(3);
    sorter.SortBy(0, Qt::AscendingOrder); // the user's order, kept by the next fill
    // One sort comes with the reset of the fill; a sort after it would change the layout, and rows
    // handed over later would each be sorted in.
    QSignalSpy resets(proxy, &QAbstractItemModel::modelReset);
    // The spies are made after the first fill and sort, so they count only what the second fill
    // causes.
    QSignalSpy resorts(proxy, &QAbstractItemModel::layoutChanged);
    QSignalSpy rowsSortedIn(proxy, &QAbstractItemModel::rowsInserted);

    fill(7000); // more rows than an unsorted list hands to its view at a time
    ASSERT_EQ(proxy->rowCount(), 7000) << "every row is in order before the first is shown";
    EXPECT_FALSE(proxy->canFetchMore({}));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(resorts.count(), 0);
    EXPECT_EQ(rowsSortedIn.count(), 0);
    // Codes sort as text: ids 1, 2 and 3 have S7919, S15838 and S23757, which come out as S15838,
    // S23757, S7919.
    const QStringList codes = columnTexts(*proxy, 0);
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end())) << codes.first().toStdString();

    QueryTableModel inQueryOrder(QList<QueryColumn>{{.field = "code", .header = "Code"}});
    QTreeView unsorted;
    inQueryOrder.showUnsortedIn(&unsorted);
    db::Query q(db(), kRows);
    inQueryOrder.refill(q.bind(":rows", 7000).exec());
    EXPECT_EQ(inQueryOrder.rowCount(), 2000) << "an unsorted list hands its rows over a page at a time";
}

TEST_F(QueryTableModelTest, RefillingReplacesTheRowsAndClearsTheChecks)
{
    fill(3);
    model.setChecked(0, true);
    // Id 1 comes again in this fill, yet its check must not come back with it.
    fill(2);
    EXPECT_EQ(model.totalRows(), 2);
    EXPECT_TRUE(model.checkedIds().isEmpty());
    EXPECT_EQ(model.rowOfId(2), 1);
    EXPECT_EQ(model.idAt(5), std::nullopt);
    EXPECT_EQ(proxy->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight);
}

TEST_F(QueryTableModelTest, ARowNumberColumnNumbersTheShownOrderAndSortsByThoseNumbersAsText)
{
    QueryTableModel numbered({{.field = {}, .header = " No", .width = 30, .rowNumber = true},
                              {.field = "code", .header = "Code", .width = 60},
                              {.field = "id", .header = "id", .width = 0}});
    QTreeView list;
    ListViewSorter oneDirection;
    // Each Sort then turns one direction shared by the columns: the first call below is
    // descending, the second ascending.
    oneDirection.setOneDirection(true);
    ListSortProxy* numbers = numbered.showIn(&list, oneDirection);
    EXPECT_TRUE(list.header()->isSectionHidden(2)) << "a column of width 0 is hidden";
    db::Query q(db(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12)"
                      " SELECT i AS id, 'C' || CASE WHEN i < 10 THEN '0' ELSE '' END || i AS code FROM n");
    numbered.refill(q.exec());

    const auto shown = [&](int column) { return columnTexts(*numbers, column); };
    const QStringList oneToTwelve = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    EXPECT_EQ(shown(0), oneToTwelve);
    oneDirection.Sort(1); // by code, descending: the numbers follow the new order
    EXPECT_EQ(shown(0), oneToTwelve);
    EXPECT_EQ(shown(1).first(), "C12");
    oneDirection.Sort(0); // by the numbers shown, as text, ascending: 1, 10, 11, 12, 2, ..., 9
    // After the first sort C12 to C01 bear the numbers 1 to 12, so the text order 1, 10, 11, 12, 2
    // picks C12, C03, C02, C01, C11.
    EXPECT_EQ(shown(1),
              QStringList({"C12", "C03", "C02", "C01", "C11", "C10", "C09", "C08", "C07", "C06", "C05", "C04"}));
    EXPECT_EQ(shown(0), oneToTwelve);
}

namespace {

// A list with a column of its own: the code with a mark when the amount is large.
class MarkedCodes : public QueryTableModel {
public:
    MarkedCodes()
        : QueryTableModel({{.field = "code", .header = "Code"},
                           {.field = {}, .header = "Marked"},
                           {.field = "received", .header = "Received", .sort = ListSortType::Date}})
    {
    }

protected:
    // Column 1 has no field behind it, so its text is built here; the other columns keep the base
    // class's text.
    QString cellText(int row, int column) const override
    {
        if (column != 1)
            return QueryTableModel::cellText(row, column);
        // The amount is no column of this list; it is looked up by name among the query's fields.
        // Id 666 has 999 and gets no mark, id 667 has 1000.5 and gets one.
        const bool large = fieldValue(row, fieldIndex("amount")).toDouble() >= 1000;
        return fieldValue(row, fieldIndex("code")).toString() + (large ? " !!" : "");
    }
};

} // namespace

TEST_F(QueryTableModelTest, ASubclassComputesItsOwnColumnsAndTheySortByTheirText)
{
    MarkedCodes marked;
    QTreeView list;
    ListViewSorter listSorter;
    ListSortProxy* listProxy = marked.showIn(&list, listSorter);
    db::Query q(db(), kRows);
    // 700 rows reach past id 667, the first with a mark, and stay below the page of 2000, so row
    // 666 can be read before a sort.
    q.bind(":rows", 700).exec();
    marked.refill(q);

    EXPECT_EQ(marked.index(0, 1).data().toString(), marked.index(0, 0).data().toString());             // amount 1.5
    EXPECT_EQ(marked.index(666, 1).data().toString(), marked.index(666, 0).data().toString() + " !!"); // amount 1000.5
    listSorter.SortBy(1, Qt::DescendingOrder);
    QStringList shown;
    for (int i = 0; i < listProxy->rowCount(); ++i)
        shown << listProxy->index(i, 1).data().toString();
    QStringList expected = shown;
    // The same texts ordered by plain string comparison, largest first, are what the proxy's order
    // must match.
    std::sort(expected.begin(), expected.end(), std::greater<>());
    EXPECT_EQ(shown, expected);
}
