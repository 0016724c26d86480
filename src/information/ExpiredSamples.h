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

// The due samples of view_sample_expire, as of the server's now (columns of the view and
// report_date, the last print). Returns the executed query.
db::Query SearchExpiredSamples(db::Database& db, const ExpiredSampleFilter& filter);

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
