#include "widgets/ListPager.h"
#include "db/CancellableStatements.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"
#include "widgets/ListViewSorter.h"
#include "widgets/QueryTableModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::widgets;

namespace {

// Generated rows without a table behind them: an id, a code whose text order differs from its
// number order, and an amount.
const QString kRows =
    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :rows) "
                   "SELECT i AS id, 'S' || (i * 7919 % 50000) AS code, (i % 1000) * 1.5 AS amount FROM n");

// A search of those rows: ordered by code or amount (pages continued by offset), or in its own
// order by id, continued after the last id read; a row is its id.
class GeneratedRows : public db::PagedList {
public:
    GeneratedRows(db::Database& db, int rows, int perPage = 100) : m_db(db), m_rows(rows), m_perPage(perPage) {}

    const db::ListDeclaration& declaration() const override
    {
        static const db::ListDeclaration declared{
            .orders = {{QStringLiteral("code")}, {QStringLiteral("amount")}},
            .ownOrder = {QString(), db::PageContinuation::Keyset},
            .keyFields = {QStringLiteral("id")},
            .identity = {QStringLiteral("id")},
        };
        return declared;
    }
    db::ListPage page(const db::PageRequest& request) override
    {
        asked.append(request);
        if (beforeRead)
            beforeRead();
        if (failNext)
            throw db::DbError(QStringLiteral("read rows"), QStringLiteral("connection lost"));
        if (slowNext)
            return slowPage();
        if (slowThenFailing) {
            // The statement given up, as the watch gives up one that the server does not answer.
            try {
                return slowPage();
            } catch (const db::StatementCancelled&) {
                throw db::DbError(QStringLiteral("read rows"), QStringLiteral("the server did not answer"));
            }
        }
        const QString direction = request.descending ? QStringLiteral(" DESC") : QString();
        QString sql = QStringLiteral("SELECT * FROM (") + kRows + QStringLiteral(") r");
        if (request.sortField.isEmpty()) {
            // The order from a fixed list, never from the request's text.
            sql += request.lastRow.isEmpty() ? QString() : QStringLiteral(" WHERE id > :after");
            sql += QStringLiteral(" ORDER BY id LIMIT :page");
        } else {
            sql += QStringLiteral(" ORDER BY ")
                   + (request.sortField == QLatin1String("amount") ? QStringLiteral("amount") : QStringLiteral("code"))
                   + direction + QStringLiteral(", id LIMIT :page OFFSET :skip");
        }
        db::Query q(m_db, sql);
        q.bind(QStringLiteral(":rows"), m_rows).bind(QStringLiteral(":page"), m_perPage);
        if (request.sortField.isEmpty() && !request.lastRow.isEmpty())
            q.bind(QStringLiteral(":after"), request.lastRow.value(QStringLiteral("id")));
        if (!request.sortField.isEmpty())
            q.bind(QStringLiteral(":skip"), request.rowsRead);
        q.exec();
        return {std::move(q), true, m_perPage};
    }
    qint64 count() override
    {
        ++counts;
        return m_rows;
    }

    QList<db::PageRequest> asked;
    int counts = 0;
    bool failNext = false;
    bool slowNext = false;
    bool slowThenFailing = false;
    std::function<void()> beforeRead;

private:
    // A statement that runs well past the two seconds before the progress shows, and ends by itself
    // within about a minute should a cancel never reach it.
    db::ListPage slowPage()
    {
        const QString slowRows =
            m_db.dialect().isPostgres()
                ? QStringLiteral("SELECT 'S1' AS code, 1 AS amount, 1 AS id FROM (SELECT pg_sleep(:seconds)) s")
                : QStringLiteral(
                    "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < :seconds * 3000000)"
                    " SELECT 'S1' AS code, count(*) AS amount, 1 AS id FROM c");
        db::Query q(m_db, slowRows);
        q.bind(QStringLiteral(":seconds"), 60).exec();
        return {std::move(q), true};
    }

    db::Database& m_db;
    int m_rows;
    int m_perPage;
};

class ListPagerTest : public test::DbTest {
protected:
    ListPagerTest()
        : model({{.field = {}, .header = "No", .rowNumber = true},
                 {.field = "code", .header = "Code"},
                 {.field = "amount", .header = "Amount", .sort = ListSortType::Decimal}}),
          pager(new ListPager(model, "generated rows", "Rows"))
    {
        model.setIdField("id");
        model.setCheckable(true);
        EXPECT_EQ(model.showIn(&list, sorter), nullptr) << "no sorting proxy";
        QObject::connect(pager, &ListPager::counted, [this](qint64 rows) { counted.append(rows); });
    }
    std::shared_ptr<GeneratedRows> search(int rows, int perPage = 100)
    {
        auto rowsFound = std::make_shared<GeneratedRows>(db(), rows, perPage);
        pager->search(rowsFound);
        return rowsFound;
    }
    // The progress dialog of a read that shows, or none.
    static QProgressDialog* shownProgress()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(window);
            if (progress && progress->isVisible() && progress->objectName() == "dlgProgress")
                return progress;
        }
        return nullptr;
    }
    // Presses Cancel in each read's progress dialog as soon as it shows, and counts them.
    static void cancelEachProgress(QTimer& watch, int& progressShown)
    {
        QObject::connect(&watch, &QTimer::timeout, [&progressShown] {
            if (QProgressDialog* progress = shownProgress()) {
                auto* cancel = progress->findChild<QPushButton*>();
                if (cancel && cancel->isEnabled() && progress->labelText() != "Cancelling...") {
                    ++progressShown;
                    cancel->click();
                }
            }
        });
        watch.start(100);
    }
    QList<qint64> markedIds()
    {
        QList<qint64> ids;
        for (int row = 0; row < model.totalRows(); ++row) {
            if (model.isChecked(row))
                ids << *model.idAt(row);
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    QueryTableModel model;
    ListPager* pager;
    QTreeView list;
    ListViewSorter sorter;
    QList<qint64> counted;
};

} // namespace

TEST_F(ListPagerTest, PagesAreReadAsTheListGrowsAndAHeaderClickReadsTheFirstPageInItsOrder)
{
    const auto rows = search(1000);
    EXPECT_EQ(list.model(), &model);
    sorter.SortBy(2, Qt::AscendingOrder);
    ASSERT_EQ(model.rowCount(), 100) << "the first page only";
    EXPECT_EQ(rows->asked.last().sortField, "amount");
    EXPECT_EQ(rows->asked.last().rowsRead, 0);
    EXPECT_EQ(model.index(0, 2).data().toString(), "0");
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 200);
    EXPECT_EQ(rows->asked.last().rowsRead, 100);
    EXPECT_TRUE(rows->asked.last().lastRow.isEmpty()) << "an offset order names no last row";
    while (model.canFetchMore({}))
        model.fetchMore({});
    EXPECT_EQ(model.totalRows(), 1000);
    EXPECT_EQ(rows->asked.last().rowsRead, 1000) << "a full last page asks once more";

    sorter.Sort(2); // the same header again: the database's order reversed, from its first page
    EXPECT_TRUE(rows->asked.last().descending);
    EXPECT_EQ(model.rowCount(), 100);
    EXPECT_EQ(model.index(0, 2).data().toString(), "1498.5");

    // The row number's column is no order of the search: its own order, continued by the key.
    sorter.SortBy(0, Qt::AscendingOrder);
    EXPECT_EQ(rows->asked.last().sortField, QString());
    model.fetchMore({});
    EXPECT_EQ(rows->asked.last().lastRow, (QVariantMap{{"id", 100}}));
    EXPECT_EQ(model.idAt(100), 101);

    test::RecordingPrompter prompter;
    rows->failNext = true;
    model.fetchMore({});
    EXPECT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(model.rowCount(), 200) << "the rows read stay";
    EXPECT_FALSE(model.canFetchMore({})) << "a failed read ends the list";
}

TEST_F(ListPagerTest, TheCountFollowsTheFirstScreenAndANewerSearchDropsIt)
{
    const auto first = search(1000);
    sorter.SortBy(2, Qt::AscendingOrder);
    EXPECT_TRUE(counted.isEmpty()) << "not before the first screen has shown";
    const auto newer = search(2000);
    sorter.SortBy(2, Qt::AscendingOrder);
    QCoreApplication::processEvents();
    EXPECT_EQ(first->counts, 0) << "the older search's count was dropped";
    EXPECT_EQ(counted, (QList<qint64>{2000}));
    EXPECT_EQ(pager->count(), 2000);

    // A first page that ends the list counts its rows without a statement.
    const auto few = search(40);
    sorter.SortBy(1, Qt::AscendingOrder);
    EXPECT_EQ(counted.last(), 40);
    EXPECT_EQ(few->counts, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(counted.size(), 2);

    // A list that shows no count counts only when asked.
    QueryTableModel uncounted(QList<QueryColumn>{{.field = "code", .header = "Code"}});
    auto* quiet = new ListPager(uncounted, "uncounted rows", "Rows");
    const auto many = std::make_shared<GeneratedRows>(db(), 1000);
    quiet->search(many);
    uncounted.sort(0, Qt::AscendingOrder);
    QCoreApplication::processEvents();
    EXPECT_EQ(many->counts, 0);
    EXPECT_EQ(quiet->countNow(), 1000);
    EXPECT_EQ(many->counts, 1);
}

TEST_F(ListPagerTest, MarksBelongToTheRowsAndSurviveASortTheNextPageAndARefresh)
{
    search(1000);
    sorter.SortBy(1, Qt::AscendingOrder);
    for (int row : {0, 5, 42})
        model.setData(model.index(row, 0), Qt::Checked, Qt::CheckStateRole);
    const QList<qint64> ticked = markedIds();
    ASSERT_EQ(ticked.size(), 3);

    sorter.SortBy(2, Qt::DescendingOrder);
    while (model.canFetchMore({}))
        model.fetchMore({});
    EXPECT_EQ(markedIds(), ticked) << "after a sort, read to the end";
    pager->refresh();
    while (model.canFetchMore({}))
        model.fetchMore({});
    EXPECT_EQ(markedIds(), ticked) << "after a refresh";
    const db::MarkedRows marks = model.marks();
    EXPECT_FALSE(marks.allBut);
    EXPECT_EQ(marks.rows.size(), 3);

    search(1000);
    sorter.SortBy(1, Qt::AscendingOrder);
    EXPECT_TRUE(model.marks().none()) << "a new search starts unmarked";
}

TEST_F(ListPagerTest, MarkingEveryRowMarksTheRowsNotReadYetAndTakingOneOffIsRemembered)
{
    search(1000);
    sorter.SortBy(1, Qt::AscendingOrder);
    model.setAllChecked(true);
    EXPECT_EQ(model.totalRows(), 100) << "no page read for it";
    EXPECT_TRUE(pager->everyRowMarked());
    model.setChecked(3, false);
    const qint64 takenOff = *model.idAt(3);
    EXPECT_FALSE(pager->everyRowMarked());

    sorter.SortBy(2, Qt::AscendingOrder);
    while (model.canFetchMore({}))
        model.fetchMore({});
    EXPECT_EQ(model.checkedCount(), 999) << "the pages read since come marked";
    EXPECT_FALSE(model.isChecked(model.rowOfId(takenOff)));
    const db::MarkedRows marks = model.marks();
    EXPECT_TRUE(marks.allBut);
    EXPECT_EQ(marks.rows, (QList<QVariantList>{{takenOff}}));

    model.setChecked(model.rowOfId(takenOff), true);
    EXPECT_TRUE(pager->everyRowMarked());
    model.setAllChecked(false);
    EXPECT_TRUE(model.marks().none());
}

TEST_F(ListPagerTest, AStatementAfterTheFirstScreenWaitsForThePageBeingReadAndHoldsTheNextOneBack)
{
    // Without a view: a view would ask for the next page on its own as the event loop turns.
    list.setModel(nullptr);
    const auto rows = search(1000);
    int counted = -1;
    QList<int> countedWhenPageAsked;
    rows->beforeRead = [&] {
        countedWhenPageAsked.append(counted);
        // A statement waited for on a worker turns the event loop meanwhile.
        QCoreApplication::processEvents();
    };
    model.sort(2, Qt::AscendingOrder); // the first screen
    ASSERT_EQ(model.rowCount(), 100);

    pager->runBetweenReads([&] {
        counted = 1000;
        model.fetchMore({}); // the view asking for more while the count runs
    });
    model.fetchMore({}); // the next page, read before the count's turn comes
    EXPECT_EQ(counted, -1) << "the count did not run inside the page's read";
    EXPECT_EQ(model.rowCount(), 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(counted, 1000) << "the count ran once the page was in place";
    EXPECT_EQ(model.rowCount(), 200) << "no page was read while the count ran";
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 300) << "the list reads on afterwards";
    EXPECT_EQ(countedWhenPageAsked, (QList<int>{-1, -1, 1000}));
}

TEST_F(ListPagerTest, AReadCancelledFromItsProgressLeavesTheListAsItWasAndUsable)
{
    const auto rows = search(300);
    sorter.SortBy(2, Qt::AscendingOrder);
    ASSERT_EQ(model.rowCount(), 100);

    test::RecordingPrompter prompter;
    int progressShown = 0;
    QTimer watch;
    cancelEachProgress(watch, progressShown);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    rows->slowNext = true;
    QElapsedTimer took;
    took.start();
    sorter.Sort(2); // a header click
    EXPECT_EQ(progressShown, 1) << "a read past two seconds shows its progress with Cancel";
    EXPECT_EQ(reset.count(), 0) << "nothing half filled";
    EXPECT_EQ(model.rowCount(), 100);
    EXPECT_EQ(model.index(0, 2).data().toString(), "1.5") << "the rows in their old order";
    EXPECT_TRUE(model.canFetchMore({})) << "a cancelled header click keeps the list as it was";

    model.fetchMore({}); // the next page
    watch.stop();
    EXPECT_LT(took.elapsed(), 20000) << "both cancels ended their statements";
    EXPECT_EQ(progressShown, 2);
    EXPECT_EQ(inserted.count(), 0) << "nothing half filled";
    EXPECT_EQ(model.rowCount(), 100);
    EXPECT_FALSE(model.canFetchMore({})) << "a cancelled page ends the list where it stands";
    EXPECT_TRUE(prompter.boxes().isEmpty()) << "a cancel is no error";

    rows->slowNext = false;
    sorter.SortBy(2, Qt::DescendingOrder);
    EXPECT_EQ(model.rowCount(), 100) << "the list reads again on the same connection";
    EXPECT_EQ(model.index(0, 2).data().toString(), "450");
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 200);
}

// A read whose statement fails after its progress showed closes the progress before the box that
// says why, so that the box stands alone.
TEST_F(ListPagerTest, AReadThatFailsClosesItsProgressBeforeSayingWhy)
{
    struct ProgressAtEachBox : test::RecordingPrompter {
        MessageAnswer show(const MessageBoxRequest& request) override
        {
            progressShown.append(shownProgress() != nullptr);
            return RecordingPrompter::show(request);
        }
        QList<bool> progressShown;
    } prompter;
    const auto rows = search(300);
    sorter.SortBy(2, Qt::AscendingOrder);
    ASSERT_EQ(model.rowCount(), 100);
    int progressShown = 0;
    QTimer watch;
    cancelEachProgress(watch, progressShown);
    rows->slowThenFailing = true;
    model.fetchMore({});
    watch.stop();
    EXPECT_EQ(progressShown, 1) << "the read showed its progress";
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_TRUE(prompter.lastText().contains("the server did not answer")) << prompter.lastText().toStdString();
    EXPECT_EQ(prompter.progressShown, QList<bool>{false}) << "no progress behind the box";
}

// A new search takes the place of the one shown only once its first page has been read: one that
// fails says why, one cancelled from its progress says that it was cancelled, and the list shows the
// search before with its marks and count, its next pages read from it.
TEST_F(ListPagerTest, ANewSearchThatFailsOrIsCancelledSaysSoAndTheSearchBeforeStaysShown)
{
    const auto shown = search(300);
    sorter.SortBy(2, Qt::AscendingOrder);
    QCoreApplication::processEvents(); // the count after the first screen
    model.setData(model.index(3, 0), Qt::Checked, Qt::CheckStateRole);
    const QList<qint64> ticked = markedIds();
    const int rowsShown = model.rowCount();
    const qsizetype pagesRead = shown->asked.size();
    ASSERT_LT(rowsShown, 300);
    ASSERT_EQ(pager->count(), 300);

    const struct {
        const char* what;
        bool cancelled;
        QString told;
    } cases[] = {
        {"a search that fails", false, QStringLiteral("connection lost")},
        {"a search cancelled from its progress", true, QStringLiteral("The search was cancelled")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::RecordingPrompter prompter;
        int progressShown = 0;
        QTimer watch;
        cancelEachProgress(watch, progressShown);
        auto newer = std::make_shared<GeneratedRows>(db(), 40);
        (c.cancelled ? newer->slowNext : newer->failNext) = true;
        pager->search(newer);
        sorter.SortBy(2, Qt::AscendingOrder);
        watch.stop();
        EXPECT_EQ(progressShown, c.cancelled ? 1 : 0);
        ASSERT_EQ(prompter.boxes().size(), 1);
        EXPECT_TRUE(prompter.lastText().contains(c.told)) << prompter.lastText().toStdString();
        EXPECT_FALSE(pager->shows(newer.get()));
        EXPECT_TRUE(pager->shows(shown.get()));
        EXPECT_EQ(model.rowCount(), rowsShown);
        EXPECT_EQ(markedIds(), ticked);
        EXPECT_EQ(pager->count(), 300);
    }
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), rowsShown + 100) << "the next page of the search shown";
    EXPECT_EQ(shown->asked.size(), pagesRead + 1);
}
