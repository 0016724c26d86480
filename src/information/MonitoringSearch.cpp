#include "information/MonitoringSearch.h"

#include "db/Database.h"
#include "db/Query.h"
#include "reporting/ReportError.h"

#include <QStringList>

namespace pelmora::information {

namespace {

const QString kView = QStringLiteral("view_sample_monitoring");

const QStringList& viewColumns()
{
    static const QStringList columns = {
        "receive_date_order", "due_date_order", "last_approve_date_order", "id", "regis_flag", "batch_no", "job_no",
        "status", "piority", "customer_id", "customer", "ma_sbs", "inv_no", "cus_invoice_address", "customer_address",
        "line_id", "detail_id", "sample_no", "sample_id", "sample_status", "sample_description", "customer_reference",
        "lab_iden", "commodity_id", "group_item_maintance_id", "line_status", "detail_status", "staff_id",
        "analysts_staff", "section", "report_date", "sendmail_date",
    };
    return columns;
}

} // namespace

QString MonitoringFields::column(const QString& field) const
{
    QString name = field.toLower();
    if (name.startsWith(kView + QLatin1Char('.')))
        name = name.mid(kView.size() + 1);
    if (!viewColumns().contains(name))
        throw reporting::ReportError(kView, QStringLiteral("no field %1").arg(field));
    return QStringLiteral("m.") + name;
}

QDate MonitoringFields::serverToday() const
{
    return m_db.serverNow().date();
}

db::Query SearchMonitoring(db::Database& db, const reporting::Condition& selection)
{
    const reporting::BoundSql where = selection.toSql(MonitoringFields(db));
    db::Query q(db, QStringLiteral(
        "SELECT m.id AS id, max(m.regis_flag) AS regis_flag, max(m.batch_no) AS batch_no, max(m.job_no) AS job_no,"
        " m.sample_no AS sample_no, max(m.sample_description) AS sample_description,"
        " max(m.customer_reference) AS customer_reference, max(m.receive_date_order) AS receive_date,"
        " max(m.due_date_order) AS due_date, max(m.last_approve_date_order) AS last_approve_date,"
        " max(m.sendmail_date) AS sendmail_date, max(m.piority) AS piority, max(m.status) AS status,"
        " max(m.sample_status) AS sample_status, max(m.report_date) AS report_date, max(m.customer) AS customer,"
        " max(m.inv_no) AS inv_no, max(m.cus_invoice_address) AS cus_invoice_address,"
        " max(m.customer_address) AS customer_address"
        " FROM view_sample_monitoring m WHERE %1"
        " GROUP BY m.id, m.sample_no,"
        " CASE WHEN m.sample_no = '' THEN m.sample_id END,"
        " CASE WHEN m.sample_no = '' THEN m.sample_description END,"
        " CASE WHEN m.sample_no = '' THEN m.customer_reference END"
        " ORDER BY max(m.receive_date_order) DESC, m.id DESC, m.sample_no").arg(where.sql));
    for (const auto& [name, value] : where.values)
        q.bind(name, value);
    q.exec();
    return q;
}

} // namespace pelmora::information
