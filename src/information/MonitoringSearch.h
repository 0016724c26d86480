#pragma once

#include "reporting/Condition.h"

#include <QDate>
#include <QString>

namespace pelmora::db {
class Database;
class Query;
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

// The monitoring list: one row per sample (the job's rows of one sample ID, or before numbering of
// one sample type, description and reference) that has at least one row of view_sample_monitoring
// meeting the whole selection, newest received first. Its job values are the job's; its
// last_approve_date is the latest among the matching rows; the sample's own values are the same on
// every row of the sample. Columns: id, regis_flag, batch_no, job_no, sample_no, sample_description,
// customer_reference, receive_date, due_date, last_approve_date, sendmail_date, piority, status,
// sample_status, report_date, customer, inv_no, cus_invoice_address, customer_address.
// Returns the executed query.
db::Query SearchMonitoring(db::Database& db, const reporting::Condition& selection);

} // namespace pelmora::information
