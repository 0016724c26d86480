/*
 * Feeds a grid model page by page from a reader and finds the total number of rows. search() only
 * stores the new reader; the next first-page read, from refresh() or sort(), replaces the old list
 * once its page has arrived. Later pages continue in the sort order of the last successful first
 * page. Page reads pass through readPage(), which refuses a second one while m_reading is set, and
 * an automatic count waits in a queue until no read is running.
 */
#include "widgets/ListPager.h"

#include "db/CancellableStatements.h"
#include "db/StatementPurpose.h"
#include "widgets/BusyCursor.h"
#include "widgets/MarkedGridModel.h"
#include "widgets/Prompter.h"
#include "widgets/QueryTableModel.h"
#include "widgets/RunAction.h"
#include "widgets/StatementProgress.h"

#include <QMetaMethod>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>

namespace pelmora::widgets {

// The model is passed on twice: as the rows to fill and as the QObject parent that owns the pager.
ListPager::ListPager(QueryTableModel& model, QString name, QString errorTitle)
    : ListPager(model, model, std::move(name), std::move(errorTitle))
{
}

ListPager::ListPager(MarkedGridModel& model, QString name, QString errorTitle)
    : ListPager(model, model, std::move(name), std::move(errorTitle))
{
}

ListPager::ListPager(PagedRows& rows, QObject& model, QString name, QString errorTitle)
    : QObject(&model), m_model(rows), m_name(std::move(name)), m_errorTitle(std::move(errorTitle))
{
    m_model.setPager(this);
}

// A null reader has no page to wait for, so it empties the list at once.
void ListPager::search(std::shared_ptr<db::PagedList> reader)
{
    m_newSearch = std::move(reader);
    if (!m_newSearch)
        takeNewSearch();
}

void ListPager::takeNewSearch()
{
    // A count still waiting for the earlier search compares this number and drops itself.
    ++m_searchNumber;
    m_reader = std::exchange(m_newSearch, nullptr);
    m_countWanted = m_reader != nullptr;
    m_count.reset();
    m_morePages = false;
    m_model.setIdentityFields(m_reader ? m_reader->declaration().identity : QStringList());
    m_model.clear();
}

void ListPager::refresh()
{
    if (m_newSearch || m_reader)
        readFirstPage(m_sortField, m_descending);
}

void ListPager::sort(int column, Qt::SortOrder order)
{
    const QString field = m_model.columnField(column);
    // A waiting search is asked first, since its page is the one about to be read. A field it does
    // not declare falls back to the empty name, which stands for the reader's own order.
    const db::PagedList* reader = m_newSearch ? m_newSearch.get() : m_reader.get();
    const bool declared = reader && reader->declaration().order(field).has_value();
    readFirstPage(declared ? field : QString(), order == Qt::DescendingOrder);
}

bool ListPager::readFirstPage(const QString& sortField, bool descending)
{
    db::PageRequest request;
    request.sortField = sortField;
    request.descending = descending;
    int rows = 0;
    bool more = false;
    const bool read = readPage(request, [&](db::ListPage& page) {
        // This has to come before the rows are placed, because it clears the model and sets the
        // identity fields.
        if (m_newSearch)
            takeNewSearch();
        rows = m_model.replaceWithPage(*page.rows);
        // A short page ends the list: with a size of 50, 50 rows can have a successor but 30
        // cannot. A size of 0 skips this test.
        more = page.more && rows > 0 && (page.size == 0 || rows >= page.size);
    });
    // A new search that could not be read is not shown.
    m_newSearch.reset();
    if (!read)
        return false;
    // Stored only after success, so after a failed sort the next pages still continue the order on
    // screen.
    m_sortField = sortField;
    m_descending = descending;
    m_morePages = more;
    countAfterFirstScreen(rows, more);
    return true;
}

void ListPager::fetchMore()
{
    if (canFetchMore())
        readNextPage(false);
}

// A pass that fails, is cancelled or adds no rows leaves m_morePages false.
void ListPager::readRest()
{
    while (canFetchMore())
        readNextPage(true);
}

void ListPager::readNextPage(bool rest)
{
    db::PageRequest request;
    request.sortField = m_sortField;
    request.descending = m_descending;
    request.rowsRead = m_model.totalRows();
    request.rest = rest;
    const db::ListDeclaration& declared = m_reader->declaration();
    const std::optional<db::ListOrder> order =
        m_sortField.isEmpty() ? std::optional(declared.ownOrder) : declared.order(m_sortField);
    // A keyset page continues after the last row held, so that row's key values go along: with 100
    // rows read, they come from row 99.
    if (order && order->continuation == db::PageContinuation::Keyset && request.rowsRead > 0) {
        for (const QString& field : declared.keyFields)
            request.lastRow.insert(field, m_model.valueAt(request.rowsRead - 1, field));
    }
    m_morePages = false; // an error or a cancel ends the list where it stands
    readPage(request, [&](db::ListPage& page) {
        // A page that adds nothing ends the list, whatever the reader expected.
        const int added = m_model.appendPage(*page.rows);
        m_morePages = page.more && added > 0 && (page.size == 0 || added >= page.size);
    });
}

void ListPager::countAfterFirstScreen(int rowsRead, bool more)
{
    if (!m_countWanted)
        return;
    // The first page is the whole list, so its row count is the total and no count statement is
    // run.
    if (!more) {
        m_countWanted = false;
        m_count = rowsRead;
        emit counted(rowsRead);
        return;
    }
    // A list that shows no count is counted only when asked (countNow).
    if (!isSignalConnected(QMetaMethod::fromSignal(&ListPager::counted)))
        return;
    // Cleared before the count runs, so that a sort in the meantime does not queue a second one.
    m_countWanted = false;
    runBetweenReads([this, number = m_searchNumber] {
        if (number == m_searchNumber && !m_count)
            countSearch();
    });
}

// A failed or cancelled count returns nothing, and the next call tries again.
std::optional<qint64> ListPager::countNow()
{
    if (!m_count && m_reader)
        countSearch();
    return m_count;
}

void ListPager::countSearch()
{
    // A cancelled count leaves the total unknown. The wait, and its progress, end before a box says
    // why the count failed.
    RunAction(m_errorTitle, [&] {
        const db::StatementPurpose purpose(m_name);
        StatementProgress progress;
        const db::CancellableStatements cancellable(progress);
        m_count = m_reader->count();
        emit counted(*m_count);
    });
}

bool ListPager::everyRowMarked() const
{
    if (m_model.allChecked())
        return true;
    const int rows = m_model.totalRows();
    // Marks set one by one cover the whole list only when no page is outstanding: 200 marked rows
    // of 200 loaded are not enough while more can follow.
    return !m_morePages && rows > 0 && m_model.checkedCount() == rows;
}

void ListPager::runBetweenReads(std::function<void()> action)
{
    m_betweenReads.push_back(std::move(action));
    QTimer::singleShot(0, this, &ListPager::runWaitingActions);
}

void ListPager::runWaitingActions()
{
    // A read in progress posts this again when it ends.
    if (m_reading)
        return;
    // Page reads asked for while an action runs are refused, just as during another read.
    const QScopedValueRollback reading(m_reading, true);
    // The queue is emptied first, so an action that queues another does not change the list being
    // walked.
    for (const std::function<void()>& action : std::exchange(m_betweenReads, {}))
        action();
}

void ListPager::runAsRead(const std::function<void()>& action)
{
    // A scope guard posts the waiting actions again even when the action throws.
    const auto actionsWaiting = qScopeGuard([this] {
        if (!m_betweenReads.empty())
            QTimer::singleShot(0, this, &ListPager::runWaitingActions);
    });
    const QScopedValueRollback reading(m_reading, true);
    action();
}

// Holds its own shared pointer to the reader, which keeps it alive through the wait even if
// search() replaces the waiting one.
bool ListPager::readPage(const db::PageRequest& request, const std::function<void(db::ListPage&)>& read)
{
    // While a read waits for its statement, the view may ask for the next page (a delayed layout):
    // the list has one read at a time, and the wait's connection takes no other statement.
    const std::shared_ptr<db::PagedList> reader = m_newSearch ? m_newSearch : m_reader;
    if (m_reading || !reader)
        return false;
    bool done = false;
    bool cancelled = false;
    runAsRead([&] {
        BusyCursor busy;
        done = RunAction(m_errorTitle, [&] {
            // The wait, and its progress, end before a box says why the read failed.
            const db::StatementPurpose purpose(m_name);
            StatementProgress progress;
            const db::CancellableStatements cancellable(progress);
            try {
                db::ListPage page = reader->page(request);
                // Called inside the try, so a cancel while the rows are taken over is noticed too.
                if (page.rows)
                    read(page);
            } catch (const db::StatementCancelled&) {
                cancelled = true;
                // Passed on so that RunAction sees the cancel; the flag keeps the reason for the
                // message below.
                throw;
            }
        });
    });
    // Only the first page of a waiting search matches here; cancelling a later page shows no such
    // message.
    if (cancelled && reader == m_newSearch)
        tell({m_errorTitle, QStringLiteral("The search was cancelled; the list shows what it showed before."),
              MessageKind::Information});
    return done;
}

} // namespace pelmora::widgets
