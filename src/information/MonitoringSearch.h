#pragma once

#include "db/Query.h"
#include "reporting/Condition.h"

#include <QDate>
#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::information {

// Turns the fields of a monitoring selection ("view_sample_monitoring.batch_no") into the columns
// of the monitoring search; a field outside the view's columns is refused.
class MonitoringFields : public reporting::FieldResolver {
public:
    explicit MonitoringFields(db::Database& db) : m_db(db) {}
    QString column(const QString& field) const override;
    QDate serverToday() const override;

private:
    db::Database& m_db;
};

// Which rows of the monitoring list a page continues after, and in which order.
struct MonitoringPageRequest {
    QString sortField = QStringLiteral("receive_date");   // a column of the list (see sortsBy)
    bool descending = true;
    int rowsRead = 0;                     // rows of the list read so far
    std::optional<qint64> lastJobId;      // the job id of the last of them
};

// A page of the monitoring list: the executed query of its rows, and whether more may follow.
struct MonitoringPage {
    db::Query rows;
    bool more = false;
};

// The monitoring list of one search: one row per sample (the job's rows of one sample ID, or before
// numbering of one sample type, description and reference) that has at least one row of
// view_sample_monitoring meeting the whole selection. Its job values are the job's; its
// last_approve_date is the latest among the matching rows; the sample's own values are the same on
// every row of the sample. Columns: id, regis_flag, batch_no, job_no, sample_no, sample_type (of
// an unnumbered sample), sample_description, customer_reference, receive_date, due_date,
// last_approve_date, sendmail_date, piority, status, sample_status, report_date, customer, inv_no,
// cus_invoice_address, customer_address.
//
// The list is read a page at a time in its final order, so that its first screen shows at once
// however many samples match. In the order of the receive date (the order of a new search) a page
// walks the jobs through the receive-date index from the last job read and groups only the lines
// of the page's jobs. In the order of the reported date, the sending-mail date, the sample ID or a
// column of the job a page walks the index of that order, the samples with a value first
// (descending) or last (ascending), and reads no further than the page; in any other order the
// database sorts the samples. Pages of these orders continue after the rows read. Ties fall to the newest job, then
// the sample ID.
class MonitoringSearch {
public:
    static constexpr int kJobsPerPage = 100;
    static constexpr int kRowsPerPage = 500;

    MonitoringSearch(db::Database& db, const reporting::Condition& selection, int jobsPerPage = kJobsPerPage,
                     int rowsPerPage = kRowsPerPage);

    // Whether the list can be ordered by a column: only the list's own columns have an order.
    static bool sortsBy(const QString& field);

    // The next page; throws db::DbError for a field that sortsBy() refuses.
    MonitoringPage page(const MonitoringPageRequest& request);
    // How many samples the search lists.
    qint64 count();

private:
    MonitoringPage jobPage(const MonitoringPageRequest& request);
    MonitoringPage sortedPage(const MonitoringPageRequest& request);
    // A sorted page over the two branches of an order walked through an index (the samples with a
    // value of the column, the samples without one).
    MonitoringPage walkedPage(const QString& valued, const QString& unvalued, int rowsRead, bool descending);
    db::Query prepared(const QString& sql) const;

    db::Database& m_db;
    reporting::BoundSql m_where;
    int m_jobsPerPage;
    int m_rowsPerPage;
};

} // namespace pelmora::information
