#include "information/MonitoringSearch.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "reporting/ReportError.h"
#include "workflow/StatusWordSql.h"

#include <QHash>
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

// One row per sample of the matching view rows; %1 is the selection. The last print and the
// sending-mail date are read once per sample.
const QString kSampleRows = QStringLiteral(
    "SELECT m.id AS id, max(m.regis_flag) AS regis_flag, max(m.batch_no) AS batch_no, max(m.job_no) AS job_no,"
    " m.sample_no AS sample_no, CASE WHEN m.sample_no = '' THEN m.sample_id END AS sample_type,"
    " max(m.sample_description) AS sample_description,"
    " max(m.customer_reference) AS customer_reference, max(m.receive_date_order) AS receive_date,"
    " max(m.due_date_order) AS due_date, max(m.last_approve_date_order) AS last_approve_date,"
    " (SELECT max(de.sendMail_date) FROM date_entry de WHERE de.sample_no = m.sample_no AND m.sample_no <> '') AS sendmail_date,"
    " max(m.piority) AS piority, max(m.status) AS status,"
    " max(m.sample_status) AS sample_status,"
    " (SELECT max(p.print_date) FROM sample_print_cer p"
    "   WHERE p.sample_regis_id = m.id AND p.sample_no = m.sample_no AND m.sample_no <> '') AS report_date,"
    " max(m.customer) AS customer,"
    " max(m.inv_no) AS inv_no, max(m.cus_invoice_address) AS cus_invoice_address,"
    " max(m.customer_address) AS customer_address"
    " FROM view_sample_monitoring m WHERE (%1)");

// A sample: its job and sample ID, or before numbering its type, description and reference.
const QString kBySample = QStringLiteral(
    " GROUP BY m.id, m.sample_no,"
    " CASE WHEN m.sample_no = '' THEN m.sample_id END,"
    " CASE WHEN m.sample_no = '' THEN m.sample_description END,"
    " CASE WHEN m.sample_no = '' THEN m.customer_reference END");

// The samples of one job in the list's order, over the view's rows and over the samples' rows.
const QString kSampleOrder = QStringLiteral(
    "m.sample_no, CASE WHEN m.sample_no = '' THEN m.sample_id END,"
    " CASE WHEN m.sample_no = '' THEN m.sample_description END,"
    " CASE WHEN m.sample_no = '' THEN m.customer_reference END");
const QString kSampleOrderOfSamples = QStringLiteral("s.sample_no, s.sample_type, s.sample_description, s.customer_reference");

const QString kReceived = QStringLiteral("receive_date");

// The order of each column of the list other than the receive date, over the samples' rows.
const QHash<QString, QString>& sortExpressions()
{
    static const QHash<QString, QString> expressions = {
        {"id", "s.id"},
        {"job_no", "s.job_no"},
        {"sample_no", "s.sample_no"},
        {"sample_description", "lower(s.sample_description)"},
        {"customer_reference", "lower(s.customer_reference)"},
        {"due_date", "s.due_date"},
        {"last_approve_date", "s.last_approve_date"},
        {"sendmail_date", "s.sendmail_date"},
        {"piority", "s.piority"},
        {"status", workflow::StatusWordSql("s.status")},
        {"sample_status", workflow::StatusWordSql("s.sample_status")},
        {"report_date", "s.report_date"},
        {"customer", "lower(s.customer)"},
        {"inv_no", "lower(s.inv_no)"},
        {"cus_invoice_address", "lower(s.cus_invoice_address)"},
        {"customer_address", "lower(s.customer_address)"},
    };
    return expressions;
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

MonitoringSearch::MonitoringSearch(db::Database& db, const reporting::Condition& selection, int jobsPerPage, int rowsPerPage)
    : m_db(db), m_where(selection.toSql(MonitoringFields(db))), m_jobsPerPage(jobsPerPage), m_rowsPerPage(rowsPerPage)
{
}

bool MonitoringSearch::sortsBy(const QString& field)
{
    return field == kReceived || sortExpressions().contains(field);
}

db::Query MonitoringSearch::prepared(const QString& sql) const
{
    db::Query q(m_db, sql.arg(m_where.sql));
    for (const auto& [name, value] : m_where.values)
        q.bind(name, value);
    return q;
}

MonitoringPage MonitoringSearch::page(const MonitoringPageRequest& request)
{
    if (request.sortField == kReceived)
        return jobPage(request);
    if (!sortsBy(request.sortField))
        throw db::DbError(QStringLiteral("sort the monitoring list"), QStringLiteral("no column %1").arg(request.sortField));
    return sortedPage(request);
}

// The next jobs that have a matching row, newest or oldest received first; %1 is the selection,
// %2 the condition that continues after the last job read, %3 the direction.
//
// SQLite walks the receive-date index through the joined rows and stops after the page, or starts
// from the index of a selective criterion. PostgreSQL, when its estimates of the matching rows are
// low (a receive range on tables without statistics), would join and sort every matching row
// instead: there each job of the walk is tested for a matching row, a shape that it stops after
// the page whatever it believes, and that it still starts from a criterion's index when the
// criterion is selective.
const QString kJobWalkJoined = QStringLiteral(
    "SELECT DISTINCT m.receive_date_order, m.id FROM view_sample_monitoring m"
    " WHERE (%1)%2 ORDER BY m.receive_date_order %3, m.id %3 LIMIT :jobs");
const QString kJobWalkTested = QStringLiteral(
    "SELECT j.receive_date, j.id FROM sample_regis j"
    " WHERE j.id >= (SELECT cv.sr_filter_3y FROM company_version cv WHERE cv.id = 1)%2"
    " AND EXISTS (SELECT 1 FROM view_sample_monitoring m WHERE m.id = j.id AND (%1))"
    " ORDER BY j.receive_date %3, j.id %3 LIMIT :jobs");

MonitoringPage MonitoringSearch::jobPage(const MonitoringPageRequest& request)
{
    // The page's jobs, walked through the receive-date index from the last job read (a job's
    // receive date and id are compared in the database, at their stored precision).
    const bool tested = m_db.dialect().isPostgres();
    QString after;
    if (request.lastJobId) {
        after = QStringLiteral(" AND %1 %3 (SELECT a.receive_date FROM sample_regis a WHERE a.id = :after)"
                               " AND NOT (%1 = (SELECT a.receive_date FROM sample_regis a WHERE a.id = :after) AND %2 %4 :after)")
                    .arg(tested ? QStringLiteral("j.receive_date") : QStringLiteral("m.receive_date_order"),
                         tested ? QStringLiteral("j.id") : QStringLiteral("m.id"),
                         request.descending ? QStringLiteral("<=") : QStringLiteral(">="),
                         request.descending ? QStringLiteral(">=") : QStringLiteral("<="));
    }
    const QString direction = request.descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    const QString walk = tested ? kJobWalkTested : kJobWalkJoined;
    // The jobs' statement is released before the rows' one runs, so that the page's rows are read
    // as they arrive and not read ahead whole when it goes.
    const QList<qint64> ids = [&] {
        db::Query jobs = prepared(walk.arg(QStringLiteral("%1"), after, direction));
        if (request.lastJobId)
            jobs.bind(QStringLiteral(":after"), *request.lastJobId);
        jobs.bind(QStringLiteral(":jobs"), m_jobsPerPage).exec();
        QList<qint64> found;
        while (jobs.next())
            found.append(jobs.int64(1));
        return found;
    }();

    const db::BoundIdList pageJobs(QStringLiteral("job"), ids);
    db::Query rows = prepared(kSampleRows + QStringLiteral(" AND m.id IN ") + pageJobs.placeholders() + kBySample
                              + QStringLiteral(" ORDER BY max(m.receive_date_order) %1, m.id %1, ").arg(direction) + kSampleOrder);
    pageJobs.bindTo(rows);
    rows.exec();
    return {std::move(rows), ids.size() == m_jobsPerPage};
}

MonitoringPage MonitoringSearch::sortedPage(const MonitoringPageRequest& request)
{
    // Empty values sort below every value on both engines.
    const QString key = sortExpressions().value(request.sortField);
    const QString direction = request.descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    db::Query rows = prepared(QStringLiteral("SELECT * FROM (") + kSampleRows + kBySample + QStringLiteral(") s")
                              + QStringLiteral(" ORDER BY CASE WHEN %1 IS NULL THEN 0 ELSE 1 END %2, %1 %2, s.id DESC, ").arg(key, direction)
                              + kSampleOrderOfSamples + QStringLiteral(" LIMIT :rows OFFSET :skip"));
    rows.bind(QStringLiteral(":rows"), m_rowsPerPage).bind(QStringLiteral(":skip"), request.rowsRead).exec();
    // Whether rows follow shows only when the next page comes back empty.
    return {std::move(rows), true};
}

qint64 MonitoringSearch::count()
{
    db::Query q = prepared(QStringLiteral("SELECT count(*) FROM (SELECT m.id FROM view_sample_monitoring m WHERE (%1)")
                           + kBySample + QStringLiteral(") samples"));
    return q.exec().scalar().value_or(0).toLongLong();
}

} // namespace pelmora::information
