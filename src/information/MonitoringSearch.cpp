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

// The value of each column of a sample's row, over the matching view rows of the sample (m). The
// job values are the job's, the sample's own the same on every row; the last print and the
// sending-mail date are read once per sample.
struct SampleColumn {
    const char* name;
    const char* value;
};
constexpr SampleColumn kSampleColumns[] = {
    {"id", "m.id"},
    {"regis_flag", "max(m.regis_flag)"},
    {"batch_no", "max(m.batch_no)"},
    {"job_no", "max(m.job_no)"},
    {"sample_no", "m.sample_no"},
    {"sample_type", "CASE WHEN m.sample_no = '' THEN m.sample_id END"},
    {"sample_description", "max(m.sample_description)"},
    {"customer_reference", "max(m.customer_reference)"},
    {"receive_date", "max(m.receive_date_order)"},
    {"due_date", "max(m.due_date_order)"},
    {"last_approve_date", "max(m.last_approve_date_order)"},
    {"sendmail_date", "(SELECT max(de.sendMail_date) FROM date_entry de WHERE de.sample_no = m.sample_no AND m.sample_no <> '')"},
    {"piority", "max(m.piority)"},
    {"status", "max(m.status)"},
    {"sample_status", "max(m.sample_status)"},
    {"report_date", "(SELECT max(p.print_date) FROM sample_print_cer p"
                    " WHERE p.sample_regis_id = m.id AND p.sample_no = m.sample_no AND m.sample_no <> '')"},
    {"customer", "max(m.customer)"},
    {"inv_no", "max(m.inv_no)"},
    {"cus_invoice_address", "max(m.cus_invoice_address)"},
    {"customer_address", "max(m.customer_address)"},
};

QString sampleColumnValue(const QString& name)
{
    for (const SampleColumn& column : kSampleColumns) {
        if (name == QLatin1String(column.name))
            return QString::fromLatin1(column.value);
    }
    return {};
}

const QString kSampleValues = [] {
    QStringList values;
    for (const SampleColumn& column : kSampleColumns)
        values << QString::fromLatin1(column.value) + QStringLiteral(" AS ") + QString::fromLatin1(column.name);
    return values.join(QStringLiteral(", "));
}();

// One row per sample of the matching view rows; %1 is the selection.
const QString kSampleRows = QStringLiteral("SELECT ") + kSampleValues + QStringLiteral(" FROM view_sample_monitoring m WHERE (%1)");

// A sample: its job and sample ID, or before numbering its type, description and reference.
const QString kSampleKey = QStringLiteral(
    "m.id, m.sample_no,"
    " CASE WHEN m.sample_no = '' THEN m.sample_id END,"
    " CASE WHEN m.sample_no = '' THEN m.sample_description END,"
    " CASE WHEN m.sample_no = '' THEN m.customer_reference END");
const QString kBySample = QStringLiteral(" GROUP BY ") + kSampleKey;

// The samples of one job in the list's order, over the view's rows and over the samples' rows.
const QString kSampleOrder = QStringLiteral(
    "m.sample_no, CASE WHEN m.sample_no = '' THEN m.sample_id END,"
    " CASE WHEN m.sample_no = '' THEN m.sample_description END,"
    " CASE WHEN m.sample_no = '' THEN m.customer_reference END");
const QString kSampleOrderOfSamples = QStringLiteral("s.sample_no, s.sample_type, s.sample_description, s.customer_reference");

const QString kReceived = QStringLiteral("receive_date");

// The order of each column of the list other than the receive date: an expression over the column's
// value (%1).
const QHash<QString, QString>& sortExpressions()
{
    static const QHash<QString, QString> expressions = {
        {"id", "%1"},
        {"job_no", "%1"},
        {"sample_no", "%1"},
        {"sample_description", "lower(%1)"},
        {"customer_reference", "lower(%1)"},
        {"due_date", "%1"},
        {"last_approve_date", "%1"},
        {"sendmail_date", "%1"},
        {"piority", "%1"},
        {"status", workflow::StatusWordSql("%1")},
        {"sample_status", workflow::StatusWordSql("%1")},
        {"report_date", "%1"},
        {"customer", "lower(%1)"},
        {"inv_no", "lower(%1)"},
        {"cus_invoice_address", "lower(%1)"},
        {"customer_address", "lower(%1)"},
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

// A page in the order of another column: the samples are ordered by their keys and the one value
// of the order, and only the page's samples are read whole (their view rows found by job and
// sample ID). %1 is the selection, %2 the value of the order, %3 the direction.
// The samples of the matching view rows, as two groupings that the database reads in the order of
// the lines' job-and-sample index without sorting every line: numbered samples by job and sample
// ID, unnumbered ones (few) by job, type, description and reference. %1 is the selection.
const QString kNumberedSamples = QStringLiteral(
    " FROM view_sample_monitoring m WHERE (%1) AND m.sample_no <> '' GROUP BY m.id, m.sample_no");
const QString kUnnumberedSamples = QStringLiteral(
    " FROM view_sample_monitoring m WHERE (%1) AND m.sample_no = ''"
    " GROUP BY m.id, m.sample_no, m.sample_id, m.sample_description, m.customer_reference");

// The keys of every sample with the one value of the order (%2); %1 is the selection.
const QString kSampleKeys = QStringLiteral(
    "SELECT m.id AS key_id, m.sample_no AS key_sample_no, max(CASE WHEN m.sample_no = '' THEN m.sample_id END) AS key_sample_type,"
    " max(CASE WHEN m.sample_no = '' THEN m.sample_description END) AS key_description,"
    " max(CASE WHEN m.sample_no = '' THEN m.customer_reference END) AS key_reference, %2 AS sort_key") + kNumberedSamples
    + QStringLiteral(" UNION ALL SELECT m.id, m.sample_no, m.sample_id, m.sample_description, m.customer_reference, %2")
    + kUnnumberedSamples;

// A page in the order of another column: the samples are ordered by their keys and the one value
// of the order, and only the page's samples are read whole (their view rows found by job and
// sample ID). %1 is the selection, %2 the value of the order, %3 the direction.
const QString kSortedPage = QStringLiteral("WITH page_samples AS (SELECT * FROM (") + kSampleKeys + QStringLiteral(
    ") k ORDER BY CASE WHEN k.sort_key IS NULL THEN 0 ELSE 1 END %3, k.sort_key %3, k.key_id DESC, k.key_sample_no,"
    " k.key_sample_type, k.key_description, k.key_reference LIMIT :rows OFFSET :skip)"
    " SELECT * FROM (SELECT ") + kSampleValues + QStringLiteral(", max(p.sort_key) AS sort_key"
    " FROM page_samples p JOIN view_sample_monitoring m ON m.id = p.key_id AND m.sample_no = p.key_sample_no"
    " WHERE (%1) AND (m.sample_no <> '' OR (m.sample_id = p.key_sample_type"
    " AND (m.sample_description = p.key_description OR (m.sample_description IS NULL AND p.key_description IS NULL))"
    " AND (m.customer_reference = p.key_reference OR (m.customer_reference IS NULL AND p.key_reference IS NULL))))")
    + kBySample + QStringLiteral(") s ORDER BY CASE WHEN s.sort_key IS NULL THEN 0 ELSE 1 END %3, s.sort_key %3, s.id DESC, ")
    + kSampleOrderOfSamples;

MonitoringPage MonitoringSearch::sortedPage(const MonitoringPageRequest& request)
{
    // Empty values sort below every value on both engines.
    const QString key = sortExpressions().value(request.sortField).arg(sampleColumnValue(request.sortField));
    const QString direction = request.descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    db::Query rows = prepared(kSortedPage.arg(QStringLiteral("%1"), key, direction));
    rows.bind(QStringLiteral(":rows"), m_rowsPerPage).bind(QStringLiteral(":skip"), request.rowsRead).exec();
    // Whether rows follow shows only when the next page comes back empty.
    return {std::move(rows), true};
}

qint64 MonitoringSearch::count()
{
    db::Query q = prepared(QStringLiteral("SELECT (SELECT count(*) FROM (SELECT m.id") + kNumberedSamples
                           + QStringLiteral(") numbered) + (SELECT count(*) FROM (SELECT m.id") + kUnnumberedSamples
                           + QStringLiteral(") unnumbered)"));
    return q.exec().scalar().value_or(0).toLongLong();
}

} // namespace pelmora::information
