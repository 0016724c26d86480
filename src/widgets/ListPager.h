#pragma once

#include "db/PagedList.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pelmora::widgets {

class MarkedGridModel;
class PagedRows;
class QueryTableModel;

// Reads the rows of a list (a QueryTableModel; an editing grid, a MarkedGridModel: see its
// constructor) a page at a time from a db::PagedList, the search of the moment: the
// first page when the list is sorted (a new search is sorted by its screen, a header click sorts
// it again: the first page in the new order, read from the database), the next page as the view
// scrolls to the end, the same search again from its first page on refresh(). The rows shown stay
// until a new first page has been read whole. The list's order is the header's field when the
// reader declares it, else the reader's own order.
//
// Its statements can be cancelled (db::CancellableStatements): the hourglass from the start of a
// read, its statements' prepare included, and after two seconds a progress dialog that offers
// Cancel; a cancelled read leaves the list as it was. A new search takes the place of the one shown
// once its first page has been read: where that read fails (its error told) or is cancelled (told
// too), the list, its marks and its count stay those of the search before. The count of a search follows its
// first screen: from the rows read when the first page ends the list, else by the reader's count
// once the view has shown the page, cancellable, and dropped when a newer search starts before it
// runs (a list that shows no count, nothing connected to counted, runs no count statement until
// countNow()). The marks of the model are held by the reader's identity fields: a new search clears them,
// a sort, the next page and refresh() keep them.
//
//     m_pager = new widgets::ListPager(*m_model, QStringLiteral("expired samples"), kTitle);
//     m_model->showIn(lstSamples, *m_sorter);
//     connect(m_pager, &widgets::ListPager::counted, this, [this](qint64 rows) { lblCount->setText(...); });
//     ...
//     m_search = std::make_shared<ExpiredSampleSearch>(db, filter);   // a db::PagedList
//     m_pager->search(m_search);
//     m_sorter->SortBy(column, order);                                  // reads the first page
//     ... ExpireSamples(db, *m_search, m_model->marks());
class ListPager : public QObject {
    Q_OBJECT
public:
    // name: what the list is called where its statements are traced; errorTitle: the title under
    // which the errors of its reads are shown (they end the list where it stands).
    ListPager(QueryTableModel& model, QString name, QString errorTitle);
    // An editing grid read a page at a time: its rows are sorted in the grid (MarkedGridModel::sortOn,
    // after every page left has been read), so the pager reads them in the reader's own order.
    ListPager(MarkedGridModel& model, QString name, QString errorTitle);

    const QString& name() const { return m_name; }

    // A new search, whose first page the next sort or refresh() reads: once read, it is shown in
    // place of the search before, whose marks and count are dropped. None: nothing to list, at once.
    void search(std::shared_ptr<db::PagedList> reader);
    // Whether the list shows the search given (false while its first page has not been read, and
    // after that read failed or was cancelled: the list shows the search before).
    bool shows(const db::PagedList* search) const { return search && m_reader.get() == search; }
    // Reads the search again from its first page in the list's order; the marks stay.
    void refresh();

    // The rows of the search, once counted.
    std::optional<qint64> count() const { return m_count; }
    // Counts now when the count is not known yet (cancellable): for a print that shows the total.
    std::optional<qint64> countNow();
    // Every row of the search is marked ("Check All" agrees): all of them marked at once and none
    // taken off, or each of a list read to its end.
    bool everyRowMarked() const;

    // Runs the action from the event loop once no page is being read, as a read of the list's own:
    // the view asks for no page while it runs.
    void runBetweenReads(std::function<void()> action);
    // Runs the action now as a read of the list's own, for an action on the search that lets the
    // event loop turn while it works (a write over the marked rows with its progress): meanwhile
    // the view asks for no page, and the count and the other actions between reads wait.
    void runAsRead(const std::function<void()>& action);

    // The model's hooks (QAbstractItemModel::canFetchMore, fetchMore and sort).
    bool canFetchMore() const { return m_morePages && !m_reading; }
    void fetchMore();
    void sort(int column, Qt::SortOrder order);
    // Reads every page left of the search, in as few reads as its reader allows (a sort in memory,
    // an action on every row); an error or a cancel ends the list where it stands.
    void readRest();

signals:
    // The search has been counted.
    void counted(qint64 rows);

private:
    ListPager(PagedRows& rows, QObject& model, QString name, QString errorTitle);
    // Reads the first page in the order given in place of the rows shown; false when the read
    // failed or was cancelled.
    bool readFirstPage(const QString& sortField, bool descending);
    // Reads the next page, or every row left at once where the reader can.
    void readNextPage(bool rest);
    // Counts the search after the first screen, once, unless a newer search starts first.
    void countAfterFirstScreen(int rowsRead, bool more);
    void countSearch();
    // The search given to search() in place of the one shown, once its first page has been read.
    void takeNewSearch();
    // Asks the reader (the new search's while one waits, else the one shown) for a page and hands
    // it to read() (not called when the reader has no rows to give), under the list's error title;
    // cancellable. False when the read failed or was cancelled (which a new search's read tells).
    bool readPage(const db::PageRequest& request, const std::function<void(db::ListPage&)>& read);
    void runWaitingActions();

    PagedRows& m_model;
    QString m_name;
    QString m_errorTitle;
    std::shared_ptr<db::PagedList> m_reader;
    std::shared_ptr<db::PagedList> m_newSearch; // until its first page has been read
    int m_searchNumber = 0;                     // a count waiting for an earlier search is dropped
    bool m_countWanted = false;                 // the search's first page has not been read yet
    std::optional<qint64> m_count;
    QString m_sortField; // the order of the rows read
    bool m_descending = true;
    bool m_morePages = false;
    bool m_reading = false;                            // a page is being read (its statement may be waited for)
    std::vector<std::function<void()>> m_betweenReads; // actions waiting for the read to end
};

} // namespace pelmora::widgets
