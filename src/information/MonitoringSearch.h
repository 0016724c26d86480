#pragma once

#include "db/PagedList.h"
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
// walks the jobs through the receive-date index from the last job read (keyset: the id of the last
// row) and groups only the lines of the page's jobs. In the order of the reported date, the
// sending-mail date, the sample ID or a column of the job a page walks the index of that order,
// the samples with a value first (descending) or last (ascending), and reads no further than the
// page; in any other order the database sorts the samples. Pages of these orders continue after
// the rows read. Ties fall to the newest job, then the sample ID. A row is the sample: its job,
// sample ID, and before numbering its type, description and reference.
class MonitoringSearch : public db::PagedList {
public:
    static constexpr int kJobsPerPage = 100;
    static constexpr int kRowsPerPage = 500;

    MonitoringSearch(db::Database& db, const reporting::Condition& selection, int jobsPerPage = kJobsPerPage,
                     int rowsPerPage = kRowsPerPage);

    // Every column of the list is an order; the own order is the receive date's.
    const db::ListDeclaration& declaration() const override;
    // The next page; throws db::DbError for a field that is not an order.
    db::ListPage page(const db::PageRequest& request) override;
    // How many samples the search lists.
    qint64 count() override;

private:
    db::ListPage jobPage(bool descending, std::optional<qint64> lastJobId);
    db::ListPage sortedPage(const db::PageRequest& request);
    // A sorted page over the two branches of an order walked through an index (the samples with a
    // value of the column, the samples without one).
    db::ListPage walkedPage(const QString& valued, const QString& unvalued, int rowsRead, bool descending);
    db::Query prepared(const QString& sql) const;

    db::Database& m_db;
    reporting::BoundSql m_where;
    int m_jobsPerPage;
    int m_rowsPerPage;
};

} // namespace pelmora::information
