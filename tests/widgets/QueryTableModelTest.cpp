#include "db/DbError.h"
#include "db/Query.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"
#include "widgets/ListSortProxy.h"
#include "widgets/ListViewSorter.h"
#include "widgets/QueryTableModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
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
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

class QueryTableModelTest : public test::DbTest {
protected:
    QueryTableModelTest()
        : model({{.field = "code", .header = "Code", .width = 90},
                 {.field = "amount", .header = "Amount", .width = 70, .sort = ListSortType::Decimal, .alignment = Qt::AlignRight},
                 {.field = "received", .header = "Received", .width = 80, .sort = ListSortType::Date}})
    {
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

    model.setChecked(4, true);      // id 5
    model.setChecked(49999, true);  // id 50000, not yet handed to the view
    EXPECT_EQ(model.checkedIds(), (QList<qint64>{5, 50000}));

    sorter.SortBy(1, Qt::AscendingOrder); // by amount, a number: 0 < 1.5 < 15 < 150
    ASSERT_EQ(proxy->rowCount(), 50000);  // sorting takes every row, not only the first page
    double previous = -1;
    for (int row = 0; row < proxy->rowCount(); row += 997) {
        const double amount = model.valueAt(model.rowOf(proxy->index(row, 0)), "amount").toDouble();
        EXPECT_LE(previous, amount) << row;
        previous = amount;
    }

    sorter.SortBy(2, Qt::AscendingOrder); // by date: empty dates first, then by day
    EXPECT_EQ(proxy->index(0, 2).data().toString(), "");
    EXPECT_EQ(proxy->index(5000, 2).data().toString(), "01-03-2015");
    EXPECT_EQ(proxy->index(49999, 2).data().toString(), "28-03-2015");

    EXPECT_EQ(model.checkedIds(), (QList<qint64>{5, 50000})); // sorting moves no mark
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
    QSignalSpy resorts(proxy, &QAbstractItemModel::layoutChanged);
    QSignalSpy rowsSortedIn(proxy, &QAbstractItemModel::rowsInserted);

    fill(7000); // more rows than an unsorted list hands to its view at a time
    ASSERT_EQ(proxy->rowCount(), 7000) << "every row is in order before the first is shown";
    EXPECT_FALSE(proxy->canFetchMore({}));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(resorts.count(), 0);
    EXPECT_EQ(rowsSortedIn.count(), 0);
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
    EXPECT_EQ(shown(1), QStringList({"C12", "C03", "C02", "C01", "C11", "C10", "C09", "C08", "C07", "C06", "C05", "C04"}));
    EXPECT_EQ(shown(0), oneToTwelve);
}

namespace {

// A list with a column of its own: the code with a mark when the amount is large.
class MarkedCodes : public QueryTableModel {
public:
    MarkedCodes()
        : QueryTableModel({{.field = "code", .header = "Code"}, {.field = {}, .header = "Marked"}, {.field = "received", .header = "Received", .sort = ListSortType::Date}}) {}

protected:
    QString cellText(int row, int column) const override
    {
        if (column != 1)
            return QueryTableModel::cellText(row, column);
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
    q.bind(":rows", 700).exec();
    marked.refill(q);

    EXPECT_EQ(marked.index(0, 1).data().toString(), marked.index(0, 0).data().toString());           // amount 1.5
    EXPECT_EQ(marked.index(666, 1).data().toString(), marked.index(666, 0).data().toString() + " !!"); // amount 1000.5
    listSorter.SortBy(1, Qt::DescendingOrder);
    QStringList shown;
    for (int i = 0; i < listProxy->rowCount(); ++i)
        shown << listProxy->index(i, 1).data().toString();
    QStringList expected = shown;
    std::sort(expected.begin(), expected.end(), std::greater<>());
    EXPECT_EQ(shown, expected);
}

TEST_F(QueryTableModelTest, APagedListReadsAPageAtATimeAndSortsInTheDatabase)
{
    QueryTableModel paged({{.field = "code", .header = "Code"},
                           {.field = "amount", .header = "Amount", .sort = ListSortType::Decimal}});
    paged.setIdField("id");
    QList<PageRequest> asked;
    bool failNext = false;
    paged.setPageReader("Rows", [&](const PageRequest& request) -> QueryPage {
        asked.append(request);
        if (failNext)
            throw db::DbError("read rows", "connection lost");
        // The order from a fixed list, never from the request's text.
        const QString key = request.sortField == "amount" ? "amount" : "code";
        const QString direction = request.order == Qt::DescendingOrder ? "DESC" : "ASC";
        db::Query q(db(), "SELECT * FROM (" + kRows + ") r ORDER BY " + key + " " + direction + ", id LIMIT 100 OFFSET :skip");
        q.bind(":rows", 1000).bind(":skip", request.rowsRead).exec();
        return {std::move(q), true};
    });
    QTreeView list;
    ListViewSorter listSorter;
    EXPECT_EQ(paged.showIn(&list, listSorter), nullptr) << "no sorting proxy";
    EXPECT_EQ(list.model(), &paged);

    listSorter.SortBy(1, Qt::AscendingOrder);
    ASSERT_EQ(paged.rowCount(), 100) << "the first page only";
    EXPECT_EQ(asked.last().sortField, "amount");
    EXPECT_EQ(asked.last().rowsRead, 0);
    EXPECT_EQ(paged.index(0, 1).data().toString(), "0");
    paged.fetchMore({});
    EXPECT_EQ(paged.rowCount(), 200);
    EXPECT_EQ(asked.last().rowsRead, 100);
    while (paged.canFetchMore({}))
        paged.fetchMore({});
    EXPECT_EQ(paged.totalRows(), 1000);
    EXPECT_EQ(asked.last().rowsRead, 1000) << "an empty page ends the list";

    listSorter.Sort(1); // the same header again: the database's order reversed, from its first page
    EXPECT_EQ(asked.last().order, Qt::DescendingOrder);
    EXPECT_EQ(paged.rowCount(), 100);
    EXPECT_EQ(paged.index(0, 1).data().toString(), "1498.5");

    test::RecordingPrompter prompter;
    failNext = true;
    paged.fetchMore({});
    EXPECT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(paged.rowCount(), 100) << "the rows read stay";
    EXPECT_FALSE(paged.canFetchMore({})) << "a failed read ends the list";
}

TEST_F(QueryTableModelTest, AStatementAfterTheFirstScreenWaitsForThePageBeingReadAndHoldsTheNextOneBack)
{
    QueryTableModel paged({{.field = "code", .header = "Code"},
                           {.field = "amount", .header = "Amount", .sort = ListSortType::Decimal}});
    int counted = -1;
    QList<int> countedWhenPageAsked;
    paged.setPageReader("Rows", [&](const PageRequest& request) -> QueryPage {
        countedWhenPageAsked.append(counted);
        // A statement waited for on a worker turns the event loop meanwhile.
        QCoreApplication::processEvents();
        db::Query q(db(), "SELECT * FROM (" + kRows + ") r ORDER BY amount, id LIMIT 100 OFFSET :skip");
        q.bind(":rows", 1000).bind(":skip", request.rowsRead).exec();
        return {std::move(q), true};
    });
    paged.sort(1, Qt::AscendingOrder); // the first screen
    ASSERT_EQ(paged.rowCount(), 100);

    paged.runBetweenReads([&] {
        counted = count("SELECT count(*) FROM (" + QString(kRows).replace(":rows", "1000") + ") r");
        paged.fetchMore({}); // the view asking for more while the count runs
    });
    paged.fetchMore({}); // the next page, read before the count's turn comes
    EXPECT_EQ(counted, -1) << "the count did not run inside the page's read";
    EXPECT_EQ(paged.rowCount(), 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(counted, 1000) << "the count ran once the page was in place";
    EXPECT_EQ(paged.rowCount(), 200) << "no page was read while the count ran";
    paged.fetchMore({});
    EXPECT_EQ(paged.rowCount(), 300) << "the list reads on afterwards";
    EXPECT_EQ(countedWhenPageAsked, (QList<int>{-1, -1, 1000}));
}

TEST_F(QueryTableModelTest, AReadCancelledFromItsProgressLeavesTheListAsItWasAndUsable)
{
    // A statement that runs well past the two seconds before the progress shows, and ends by itself
    // within about a minute should a cancel never reach it.
    const QString slowRows = db().dialect().isPostgres()
        ? QStringLiteral("SELECT 'S1' AS code, 1 AS amount, 1 AS id FROM (SELECT pg_sleep(:seconds)) s")
        : QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < :seconds * 3000000)"
                         " SELECT 'S1' AS code, count(*) AS amount, 1 AS id FROM c");
    QueryTableModel paged({{.field = "code", .header = "Code"},
                           {.field = "amount", .header = "Amount", .sort = ListSortType::Decimal}});
    paged.setIdField("id");
    bool slow = false;
    paged.setPageReader("Rows", [&](const PageRequest& request) -> QueryPage {
        if (slow) {
            db::Query q(db(), slowRows);
            q.bind(":seconds", 60).exec();
            return {std::move(q), true};
        }
        const QString direction = request.order == Qt::DescendingOrder ? "DESC" : "ASC";
        db::Query q(db(), "SELECT * FROM (" + kRows + ") r ORDER BY amount " + direction + ", id LIMIT 100 OFFSET :skip");
        q.bind(":rows", 300).bind(":skip", request.rowsRead).exec();
        return {std::move(q), true};
    });
    QTreeView list;
    ListViewSorter listSorter;
    paged.showIn(&list, listSorter);
    listSorter.SortBy(1, Qt::AscendingOrder);
    ASSERT_EQ(paged.rowCount(), 100);

    test::RecordingPrompter prompter;
    int progressShown = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(window);
            if (progress && progress->isVisible() && progress->objectName() == "dlgStatementProgress") {
                auto* cancel = progress->findChild<QPushButton*>();
                if (cancel && cancel->isEnabled() && progress->labelText() != "Cancelling...") {
                    ++progressShown;
                    cancel->click();
                }
            }
        }
    });
    watch.start(100);
    QSignalSpy reset(&paged, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&paged, &QAbstractItemModel::rowsInserted);
    slow = true;
    QElapsedTimer took;
    took.start();
    listSorter.Sort(1); // a header click
    EXPECT_EQ(progressShown, 1) << "a read past two seconds shows its progress with Cancel";
    EXPECT_EQ(reset.count(), 0) << "nothing half filled";
    EXPECT_EQ(paged.rowCount(), 100);
    EXPECT_EQ(paged.index(0, 1).data().toString(), "1.5") << "the rows in their old order";
    EXPECT_TRUE(paged.canFetchMore({})) << "a cancelled header click keeps the list as it was";

    paged.fetchMore({}); // the next page
    watch.stop();
    EXPECT_LT(took.elapsed(), 20000) << "both cancels ended their statements";
    EXPECT_EQ(progressShown, 2);
    EXPECT_EQ(inserted.count(), 0) << "nothing half filled";
    EXPECT_EQ(paged.rowCount(), 100);
    EXPECT_FALSE(paged.canFetchMore({})) << "a cancelled page ends the list where it stands";
    EXPECT_TRUE(prompter.boxes().isEmpty()) << "a cancel is no error";

    slow = false;
    listSorter.SortBy(1, Qt::DescendingOrder);
    EXPECT_EQ(paged.rowCount(), 100) << "the list reads again on the same connection";
    EXPECT_EQ(paged.index(0, 1).data().toString(), "450");
    paged.fetchMore({});
    EXPECT_EQ(paged.rowCount(), 200);
}
