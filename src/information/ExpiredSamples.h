#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::db {
class Database;
class Query;
}

namespace pelmora::information {

// The search of the expired-sample tab: printed samples whose last print lies at least `days`
// days before now. A sample ID, when given, replaces the batch number as the filter.
struct ExpiredSampleFilter {
    qint64 days = 0;
    QString batchNo;   // plain yy/nnnnn as typed; empty: any
    QString sampleNo;  // yy-nnnnn as typed; empty: any
};

// The days of the expired-sample tab: a whole number of at least 0, blanks around allowed.
std::optional<qint64> ParseExpiryDays(const QString& text);

// The due samples of one search, as of the server's now when it is made: the samples of
// view_sample_expire (numbered samples with a print, none of whose lines is expired or cancelled)
// whose last print lies at least the filter's days back. The list is read a page at a time, in the
// order of one of its columns, from the prints up: a page costs the samples printed, not every
// line of the laboratory. Columns: receive_date, batch_no, sample_no, sample_description,
// customer_reference, customer, id (the job), lst_chemist, report_date (the last print).
class ExpiredSampleSearch {
public:
    static constexpr int kRowsPerPage = 500;

    ExpiredSampleSearch(db::Database& db, ExpiredSampleFilter filter, int rowsPerPage = kRowsPerPage);

    // Whether the list can be ordered by a field: only the list's own columns have an order.
    static bool sortsBy(const QString& field);
    // The rows after the first rowsRead, executed: in the list's own order (last print, job, sample
    // ID) when sortField is empty, else by that column with empty values lowest, ties in the own
    // order. Throws db::DbError for a field that sortsBy() refuses.
    db::Query page(const QString& sortField, bool descending, int rowsRead) const;
    // How many samples the search lists.
    qint64 count() const;

private:
    struct ChemistSpan;
    // The due samples' statement followed by tail; with a span, only the due samples of that part of
    // the list sorted by the first chemist; with ownOrder (the list's own order over the printed
    // samples' job_id, sample_no and last_print), for a page in that order.
    db::Query prepared(const QString& tail, const ChemistSpan* span = nullptr, const QString& ownOrder = {}) const;
    // The part of the list sorted by the first chemist that the page after rowsRead rows reaches.
    ChemistSpan chemistSpan(bool descending, int rowsRead) const;

    db::Database& m_db;
    ExpiredSampleFilter m_filter;
    QDateTime m_latestPrint;
    int m_rowsPerPage;
};

// One sample of the list, by its job and sample ID.
struct ExpiringSample {
    qint64 jobId = 0;
    QString sampleNo;
};

// What an expiry run did: the samples expired, and those whose transaction failed (their sample
// IDs), which were left as they were.
struct ExpiryOutcome {
    QList<ExpiringSample> expired;
    QStringList failed;
};

// Expires each sample in a transaction of its own: its lines and detail lines 'E' (those cancelled
// or assignment-cancelled keep their status), the sample's status 'E' and its expiry time on every
// row of the sample, then the job 'E' with its expiry time once every counted leaf line of the job
// is 'E' (see ExpireJobIfAllExpired). A sample that fails is rolled back and named.
ExpiryOutcome ExpireSamples(db::Database& db, const QList<ExpiringSample>& samples);

// Sets the job 'E' with its expiry time when its leaf lines (item lines and detail lines) of the
// recent-data window that are not cancelled or assignment-cancelled are all 'E'. A job without
// such a line keeps its status. Joins the caller's transaction. True when the job was set.
bool ExpireJobIfAllExpired(db::Database& db, qint64 jobId);

} // namespace pelmora::information
