#pragma once

#include "db/DbError.h"
#include "db/PagedList.h"
#include "information/SampleKeys.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::information {

// The search of the expired-sample tab: printed samples whose last print lies at least `days`
// days before now. A sample ID, when given, replaces the batch number as the filter.
struct ExpiredSampleFilter {
    qint64 days = 0;
    QString batchNo;  // plain yy/nnnnn as typed; empty: any
    QString sampleNo; // yy-nnnnn as typed; empty: any
};

// The days of the expired-sample tab: a whole number of at least 0, blanks around allowed.
std::optional<qint64> ParseExpiryDays(const QString& text);

// The due samples of one search, as of the server's now when it is made: the samples of
// view_sample_expire (numbered samples with a print, none of whose lines is expired or cancelled)
// whose last print lies at least the filter's days back. The list is read a page at a time, in the
// order of one of its columns (empty values lowest, ties in the own order) or in its own order
// (last print, job, sample ID), from the prints up: a page costs the samples printed, not every
// line of the laboratory. Columns: receive_date, batch_no, sample_no, sample_description,
// customer_reference, customer, id (the job), lst_chemist, report_date (the last print). A row is
// the sample: its job and sample ID.
class ExpiredSampleSearch : public db::PagedList {
public:
    static constexpr int kRowsPerPage = 500;

    ExpiredSampleSearch(db::Database& db, ExpiredSampleFilter filter, int rowsPerPage = kRowsPerPage);

    // Every column is an order, each continued after the rows read.
    const db::ListDeclaration& declaration() const override;
    // The rows after the first rowsRead, executed. Throws db::DbError for a field that is not an order.
    db::ListPage page(const db::PageRequest& request) override;
    // How many samples the search lists.
    qint64 count() override;

    // The due samples of the search that are marked (by job id and sample ID), as the statement
    // `WITH ..., marked AS (SELECT id, sample_no FROM due ...)` followed by tail, bound.
    db::Query overMarked(const QString& tail, const db::MarkedRows& marks) const;
    // The search narrowed to some of its samples, as of the same moment: it lists those that are
    // still due (for an action that goes through the samples some at a time).
    ExpiredSampleSearch ofSamples(const QList<DueSample>& samples) const;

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
    std::optional<QList<DueSample>> m_only; // narrowed to these samples
    QDateTime m_latestPrint;
    int m_rowsPerPage;
};

// Between the commits of an expiry: the samples gone through and the samples to go through; false
// stops the run there.
using ExpiryProgress = std::function<bool(qint64 done, qint64 total)>;

// What an expiry did: the samples it expired; the samples it found no longer listed by the search
// (expired by someone else, printed again, gone): those marked by name when it began, and those
// that left the list while it ran, by sample ID; and the error that stopped it, which names the
// sample that failed.
struct ExpiryOutcome {
    qint64 expired = 0;
    QStringList noLongerDue;
    std::optional<db::DbError> failure;
};

// How many samples an expiry commits at a time.
inline constexpr int kSamplesPerCommit = 100;

// Expires the marked samples of the search that it lists, in the order of their jobs: their lines
// and detail lines 'E' (those cancelled or assignment-cancelled keep their status), the samples'
// status 'E' and their expiry time on every row of each, then each job concerned 'E' with its
// expiry time once every counted leaf line of it is 'E' (see ExpireJobsIfAllExpired). "Every sample
// but these" is expired over the search itself, without reading the list into a view.
//
// The samples are written samplesPerCommit at a time, each time in a transaction of its own, so
// that other users' saves wait no more than a moment; a sample is written whole or not at all, and
// only while the search still lists it. After each commit progress is told (when given) and may
// stop the run: the samples expired until then stay expired, those after it keep their status. A
// failing statement stops the run the same way, its sample rolled back alone (the samples before
// it in its commit stay expired); when the database rolled the whole commit back after the error
// (SQLite does on a full disk or an I/O error), none of its samples stayed expired and the failure
// names the commit's first and last sample. The failure is returned, not thrown. Errors before the
// first write (the read of the marked samples, or its cancel) are thrown.
ExpiryOutcome ExpireSamples(db::Database& db, const ExpiredSampleSearch& search, const db::MarkedRows& marks,
                            const ExpiryProgress& progress = {}, int samplesPerCommit = kSamplesPerCommit);

// Sets each job 'E' with its expiry time when its leaf lines (item lines and detail lines) of the
// recent-data window that are not cancelled or assignment-cancelled are all 'E'. A job without
// such a line keeps its status. Joins the caller's transaction. Returns the jobs set.
qint64 ExpireJobsIfAllExpired(db::Database& db, const QList<qint64>& jobIds);

} // namespace pelmora::information
