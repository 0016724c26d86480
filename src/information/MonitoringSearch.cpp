#include "information/MonitoringSearch.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Dialect.h"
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
        "receive_date_order",
        "due_date_order",
        "last_approve_date_order",
        "id",
        "regis_flag",
        "batch_no",
        "job_no",
        "status",
        "piority",
        "customer_id",
        "customer",
        "ma_sbs",
        "inv_no",
        "cus_invoice_address",
        "customer_address",
        "line_id",
        "detail_id",
        "sample_no",
        "sample_id",
        "sample_status",
        "sample_description",
        "customer_reference",
        "lab_iden",
        "commodity_id",
        "group_item_maintance_id",
        "line_status",
        "detail_status",
        "staff_id",
        "analysts_staff",
        "section",
        "report_date",
        "sendmail_date",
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
    {"sendmail_date",
     "(SELECT max(de.sendMail_date) FROM date_entry de WHERE de.sample_no = m.sample_no AND m.sample_no <> '')"},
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
const QString kSampleRows =
    QStringLiteral("SELECT ") + kSampleValues + QStringLiteral(" FROM view_sample_monitoring m WHERE (%1)");

// A sample: its job and sample ID, or before numbering its type, description and reference.
const QString kSampleKey = QStringLiteral("m.id, m.sample_no,"
                                          " CASE WHEN m.sample_no = '' THEN m.sample_id END,"
                                          " CASE WHEN m.sample_no = '' THEN m.sample_description END,"
                                          " CASE WHEN m.sample_no = '' THEN m.customer_reference END");
const QString kBySample = QStringLiteral(" GROUP BY ") + kSampleKey;

// The samples of one job in the list's order, over the view's rows and over the samples' rows.
const QString kSampleOrder = QStringLiteral("m.sample_no, CASE WHEN m.sample_no = '' THEN m.sample_id END,"
                                            " CASE WHEN m.sample_no = '' THEN m.sample_description END,"
                                            " CASE WHEN m.sample_no = '' THEN m.customer_reference END");
const QString kSampleOrderOfSamples =
    QStringLiteral("s.sample_no, s.sample_type, s.sample_description, s.customer_reference");

const QString kReceived = QStringLiteral("receive_date");

// The order of each column of the list that the database sorts over every sample: an expression
// over the column's value (%1).
const QHash<QString, QString>& sortExpressions()
{
    static const QHash<QString, QString> expressions = {
        {"sample_description", "lower(%1)"},
        {"customer_reference", "lower(%1)"},
        {"last_approve_date", "%1"},
        {"status", workflow::StatusWordSql("%1")},
        {"sample_status", workflow::StatusWordSql("%1")},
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

MonitoringSearch::MonitoringSearch(db::Database& db, const reporting::Condition& selection, int jobsPerPage,
                                   int rowsPerPage)
    : m_db(db), m_where(selection.toSql(MonitoringFields(db))), m_jobsPerPage(jobsPerPage), m_rowsPerPage(rowsPerPage)
{
}

db::Query MonitoringSearch::prepared(const QString& sql) const
{
    db::Query q(m_db, sql.arg(m_where.sql));
    for (const auto& [name, value] : m_where.values)
        q.bind(name, value);
    return q;
}

db::ListPage MonitoringSearch::page(const db::PageRequest& request)
{
    if (request.sortField.isEmpty() || request.sortField == kReceived) {
        const QVariant lastJob = request.lastRow.value(QStringLiteral("id"));
        return jobPage(request.descending, lastJob.isValid() ? std::optional(lastJob.toLongLong()) : std::nullopt);
    }
    if (!declaration().order(request.sortField))
        throw db::DbError(QStringLiteral("sort the monitoring list"),
                          QStringLiteral("no column %1").arg(request.sortField));
    return sortedPage(request);
}

// The next jobs that have a matching row, newest or oldest received first; %1 is the selection,
// %2 the condition that continues after the last job read, %3 the direction.
//
// The walk takes the shape the engine's planner stops after the page (db::Dialect::pageWalk):
// joined, the receive-date index is walked through the joined rows, or the walk starts from the
// index of a selective criterion; tested, each job of the walk is tested for a matching row, which
// a planner whose estimates of the matching rows are low (a receive range on tables without
// statistics) still stops after the page, and still starts from a criterion's index when the
// criterion is selective.
const QString kJobWalkJoined = QStringLiteral("SELECT DISTINCT m.receive_date_order, m.id FROM view_sample_monitoring m"
                                              " WHERE (%1)%2 ORDER BY m.receive_date_order %3, m.id %3 LIMIT :jobs");
const QString kJobWalkTested =
    QStringLiteral("SELECT j.receive_date, j.id FROM sample_regis j"
                   " WHERE j.id >= (SELECT cv.sr_filter_3y FROM company_version cv WHERE cv.id = 1)%2"
                   " AND EXISTS (SELECT 1 FROM view_sample_monitoring m WHERE m.id = j.id AND (%1))"
                   " ORDER BY j.receive_date %3, j.id %3 LIMIT :jobs");

db::ListPage MonitoringSearch::jobPage(bool descending, std::optional<qint64> lastJobId)
{
    // The page's jobs, walked through the receive-date index from the last job read (a job's
    // receive date and id are compared in the database, at their stored precision).
    const bool tested = m_db.dialect().pageWalk() == db::Dialect::PageWalk::Tested;
    QString after;
    if (lastJobId) {
        after = QStringLiteral(
                    " AND %1 %3 (SELECT a.receive_date FROM sample_regis a WHERE a.id = :after)"
                    " AND NOT (%1 = (SELECT a.receive_date FROM sample_regis a WHERE a.id = :after) AND %2 %4 :after)")
                    .arg(tested ? QStringLiteral("j.receive_date") : QStringLiteral("m.receive_date_order"),
                         tested ? QStringLiteral("j.id") : QStringLiteral("m.id"),
                         descending ? QStringLiteral("<=") : QStringLiteral(">="),
                         descending ? QStringLiteral(">=") : QStringLiteral("<="));
    }
    const QString direction = descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    const QString walk = tested ? kJobWalkTested : kJobWalkJoined;
    // The jobs' statement is released before the rows' one runs, so that the page's rows are read
    // as they arrive and not read ahead whole when it goes.
    const QList<qint64> ids = [&] {
        db::Query jobs = prepared(walk.arg(QStringLiteral("%1"), after, direction));
        if (lastJobId)
            jobs.bind(QStringLiteral(":after"), *lastJobId);
        jobs.bind(QStringLiteral(":jobs"), m_jobsPerPage).exec();
        QList<qint64> found;
        while (jobs.next())
            found.append(jobs.int64(1));
        return found;
    }();

    const db::BoundIdList pageJobs(m_db.dialect(), QStringLiteral("job"), ids);
    db::Query rows =
        prepared(kSampleRows + QStringLiteral(" AND m.id IN ") + pageJobs.placeholders() + kBySample
                 + QStringLiteral(" ORDER BY max(m.receive_date_order) %1, m.id %1, ").arg(direction) + kSampleOrder);
    pageJobs.bindTo(rows);
    rows.exec();
    return {std::move(rows), ids.size() == m_jobsPerPage};
}

// The samples of the matching view rows, as two groupings that the database reads in the order of
// the lines' job-and-sample index without sorting every line: numbered samples by job and sample
// ID, unnumbered ones (few) by job, type, description and reference. %1 is the selection.
const QString kNumberedSamples =
    QStringLiteral(" FROM view_sample_monitoring m WHERE (%1) AND m.sample_no <> '' GROUP BY m.id, m.sample_no");
const QString kUnnumberedSamples =
    QStringLiteral(" FROM view_sample_monitoring m WHERE (%1) AND m.sample_no = ''"
                   " GROUP BY m.id, m.sample_no, m.sample_id, m.sample_description, m.customer_reference");

// The keys of every sample with the one value of the order (%2); %1 is the selection.
const QString kSampleKeys =
    QStringLiteral(
        "SELECT m.id AS key_id, m.sample_no AS key_sample_no, max(CASE WHEN m.sample_no = '' THEN m.sample_id END) AS key_sample_type,"
        " max(CASE WHEN m.sample_no = '' THEN m.sample_description END) AS key_description,"
        " max(CASE WHEN m.sample_no = '' THEN m.customer_reference END) AS key_reference, %2 AS sort_key")
    + kNumberedSamples
    + QStringLiteral(" UNION ALL SELECT m.id, m.sample_no, m.sample_id, m.sample_description, m.customer_reference, %2")
    + kUnnumberedSamples;

namespace {

// The page's samples (page_samples, %3) read whole: their view rows found by job and sample ID, in
// the list's order. %1 is the selection, %2 the direction.
const QString kReadPage =
    QStringLiteral("WITH page_samples AS (%3)"
                   " SELECT * FROM (SELECT ")
    + kSampleValues
    + QStringLiteral(
        ", max(p.sort_key) AS sort_key"
        " FROM page_samples p JOIN view_sample_monitoring m ON m.id = p.key_id AND m.sample_no = p.key_sample_no"
        " WHERE (%1) AND (m.sample_no <> '' OR (m.sample_id = p.key_sample_type"
        " AND (m.sample_description = p.key_description OR (m.sample_description IS NULL AND p.key_description IS NULL))"
        " AND (m.customer_reference = p.key_reference OR (m.customer_reference IS NULL AND p.key_reference IS NULL))))")
    + kBySample
    + QStringLiteral(") s ORDER BY CASE WHEN s.sort_key IS NULL THEN 0 ELSE 1 END %2, s.sort_key %2, s.id DESC, ")
    + kSampleOrderOfSamples;

// A page's samples when the database orders them all: the samples are ordered by their keys and
// the one value of the order (%2), and the page kept. %1 is the selection, %3 the direction.
const QString kSortedSamples =
    QStringLiteral("SELECT * FROM (") + kSampleKeys
    + QStringLiteral(
        ") k ORDER BY CASE WHEN k.sort_key IS NULL THEN 0 ELSE 1 END %3, k.sort_key %3, k.key_id DESC, k.key_sample_no,"
        " k.key_sample_type, k.key_description, k.key_reference LIMIT :rows OFFSET :skip");

// The keys of a sample, named as a page's samples name them, over its view rows (m).
const QString kSampleKeyColumns = QStringLiteral(
    "m.id AS key_id, m.sample_no AS key_sample_no, CASE WHEN m.sample_no = '' THEN m.sample_id END AS key_sample_type,"
    " CASE WHEN m.sample_no = '' THEN m.sample_description END AS key_description,"
    " CASE WHEN m.sample_no = '' THEN m.customer_reference END AS key_reference");

// A column whose order a page reads through an index instead of sorting every sample of the
// search: its samples in two branches, each in the list's order and without its LIMIT. The valued
// samples come in the order of the value ({direction}), ties to the newest job and then the sample
// ID; the others (the value empty) newest job first. %1 is the selection; {branch} names the
// branch's placeholders, among them its walk of jobs (:{branch}walk: the rows it reads and skips).
struct WalkedOrder {
    QString valued;
    QString unvalued;
};

// The samples of a walk of jobs: the jobs (j, read from `jobs`) that meet a condition and have a
// matching view row (m) that meets another, in the order given, the first :{branch}walk of them,
// and their samples of such rows in the list's order, with the value of the order (an aggregate
// over m). Each job is tested as the walk reaches it, so that the walk stops after the page's jobs.
QString walkedJobsSamples(const QString& jobs, const QString& jobCondition, const QString& rowCondition,
                          const QString& jobOrder, const QString& value)
{
    return QStringLiteral("SELECT ") + kSampleKeyColumns + QStringLiteral(", ") + value
           + QStringLiteral(" AS sort_key FROM view_sample_monitoring m WHERE (%1) AND ") + rowCondition
           + QStringLiteral(" AND m.id IN (SELECT j.id FROM ") + jobs
           + QStringLiteral(" WHERE j.id >= (SELECT cv.sr_filter_3y FROM company_version cv WHERE cv.id = 1) AND ")
           + jobCondition
           + QStringLiteral(" AND EXISTS (SELECT 1 FROM view_sample_monitoring m WHERE m.id = j.id AND (%1) AND ")
           + rowCondition + QStringLiteral(") ORDER BY ") + jobOrder + QStringLiteral(" LIMIT :{branch}walk)")
           + kBySample + QStringLiteral(" ORDER BY sort_key {direction}, m.id DESC, ") + kSampleOrder;
}

const QString kJobs = QStringLiteral("sample_regis j");
const QString kEveryRow = QStringLiteral("1 = 1");
const QString kNewestJobFirst = QStringLiteral("j.id DESC");

// The reported date: a sample's last print. The printed samples are walked through the prints in
// the order of their dates, each print counted only when it is its sample's last; the others
// newest job first.
const WalkedOrder kByLastPrint = {
    QStringLiteral(
        "SELECT p.sample_regis_id AS key_id, p.sample_no AS key_sample_no, CAST(NULL AS integer) AS key_sample_type, NULL AS key_description,"
        " NULL AS key_reference, p.print_date AS sort_key FROM sample_print_cer p WHERE p.sample_no <> ''"
        " AND NOT EXISTS (SELECT 1 FROM sample_print_cer l WHERE l.sample_regis_id = p.sample_regis_id"
        " AND l.sample_no = p.sample_no AND (l.print_date > p.print_date OR (l.print_date = p.print_date AND l.id > p.id)))"
        " AND EXISTS (SELECT 1 FROM view_sample_monitoring m WHERE m.id = p.sample_regis_id AND m.sample_no = p.sample_no"
        " AND (%1)) ORDER BY p.print_date {direction}, p.sample_regis_id DESC, p.sample_no"),
    walkedJobsSamples(kJobs, kEveryRow,
                      QStringLiteral("(m.sample_no = '' OR NOT EXISTS (SELECT 1 FROM sample_print_cer p"
                                     " WHERE p.sample_regis_id = m.id AND p.sample_no = m.sample_no))"),
                      kNewestJobFirst, QStringLiteral("CAST(NULL AS timestamp)")),
};

// A column of the job: the jobs are walked through the index of its value (over the job, j; the
// same value over the view rows, m).
WalkedOrder byJobValue(const QString& ofJob, const QString& ofRows)
{
    const QString value = QStringLiteral("max(") + ofRows + QLatin1Char(')');
    return {walkedJobsSamples(kJobs, ofJob + QStringLiteral(" IS NOT NULL"), kEveryRow,
                              ofJob + QStringLiteral(" {direction}, j.id DESC"), value),
            walkedJobsSamples(kJobs, ofJob + QStringLiteral(" IS NULL"), kEveryRow, kNewestJobFirst, value)};
}

// The customer's name: the customers are walked by name and each one's jobs newest first; the jobs
// of no customer newest first.
const WalkedOrder kByCustomer = {
    walkedJobsSamples(QStringLiteral("customer cu JOIN sample_regis j ON j.customer_id = cu.id"), kEveryRow, kEveryRow,
                      QStringLiteral("lower(cu.name) {direction}, j.id DESC"),
                      QStringLiteral("lower(max(m.customer))")),
    walkedJobsSamples(kJobs, QStringLiteral("j.customer_id IS NULL"), kEveryRow, kNewestJobFirst,
                      QStringLiteral("lower(max(m.customer))")),
};

// The sample ID, the same on every line of a sample: the lines are walked through their sample ID
// index, each one's sample counted once when the line has a matching view row.
QString samplesOfLines(const QString& condition)
{
    return QStringLiteral(
               "SELECT DISTINCT g.sample_regis_id AS key_id, g.sample_no AS key_sample_no,"
               " CASE WHEN g.sample_no = '' THEN g.sample_id END AS key_sample_type,"
               " CASE WHEN g.sample_no = '' THEN g.sample_description END AS key_description,"
               " CASE WHEN g.sample_no = '' THEN g.customer_reference END AS key_reference, g.sample_no AS sort_key"
               " FROM sample_regis_group g WHERE ")
           + condition
           + QStringLiteral(
               " AND EXISTS (SELECT 1 FROM view_sample_monitoring m WHERE m.line_id = g.id AND (%1))"
               " ORDER BY sort_key {direction}, key_id DESC, key_sample_type, key_description, key_reference");
}

// The sending-mail date of a sample ID: the dates are walked in their order, each date's samples
// found by their ID; the samples without one newest job first.
const WalkedOrder kBySendingMail = {
    QStringLiteral(
        "SELECT DISTINCT g.sample_regis_id AS key_id, g.sample_no AS key_sample_no, CAST(NULL AS integer) AS key_sample_type,"
        " NULL AS key_description, NULL AS key_reference, de.sendMail_date AS sort_key"
        " FROM date_entry de JOIN sample_regis_group g ON g.sample_no = de.sample_no"
        " WHERE de.sample_no <> '' AND de.sendMail_date IS NOT NULL"
        " AND EXISTS (SELECT 1 FROM view_sample_monitoring m WHERE m.line_id = g.id AND (%1))"
        " ORDER BY sort_key {direction}, key_id DESC, key_sample_no"),
    walkedJobsSamples(kJobs, kEveryRow,
                      QStringLiteral("(m.sample_no = '' OR NOT EXISTS (SELECT 1 FROM date_entry de"
                                     " WHERE de.sample_no = m.sample_no AND de.sendMail_date IS NOT NULL))"),
                      kNewestJobFirst, QStringLiteral("CAST(NULL AS date)")),
};

const WalkedOrder kBySampleNo = {samplesOfLines(QStringLiteral("g.sample_no IS NOT NULL")),
                                 samplesOfLines(QStringLiteral("g.sample_no IS NULL"))};

const QHash<QString, WalkedOrder>& walkedOrders()
{
    static const QHash<QString, WalkedOrder> orders = {
        {QStringLiteral("report_date"), kByLastPrint},
        {QStringLiteral("id"), byJobValue(QStringLiteral("j.id"), QStringLiteral("m.id"))},
        {QStringLiteral("job_no"),
         byJobValue(QStringLiteral("('JB' || j.regis_flag || j.batch_no)"), QStringLiteral("m.job_no"))},
        {QStringLiteral("due_date"), byJobValue(QStringLiteral("j.due_date"), QStringLiteral("m.due_date_order"))},
        {QStringLiteral("piority"),
         byJobValue(QStringLiteral("(CASE WHEN j.flag_urgent = 'R' THEN 'Regular' ELSE 'Urgent' END)"),
                    QStringLiteral("m.piority"))},
        {QStringLiteral("inv_no"), byJobValue(QStringLiteral("lower(j.inv_no)"), QStringLiteral("lower(m.inv_no)"))},
        {QStringLiteral("cus_invoice_address"),
         byJobValue(QStringLiteral("lower(j.cus_invoice_address)"), QStringLiteral("lower(m.cus_invoice_address)"))},
        {QStringLiteral("customer_address"),
         byJobValue(QStringLiteral("lower(j.customer_address)"), QStringLiteral("lower(m.customer_address)"))},
        {QStringLiteral("customer"), kByCustomer},
        {QStringLiteral("sample_no"), kBySampleNo},
        {QStringLiteral("sendmail_date"), kBySendingMail},
    };
    return orders;
}

// One branch of a walked order (its name prefixing its placeholders), limited to a part of the page.
struct Branch {
    QString name;
    QString sql;

    Branch(const QString& branch, const QString& branchName, const QString& direction)
        : name(branchName), sql(QStringLiteral("SELECT * FROM (") + branch
                                + QStringLiteral(" LIMIT :{branch}rows OFFSET :{branch}skip) {branch}"))
    {
        sql.replace(QStringLiteral("{branch}"), name).replace(QStringLiteral("{direction}"), direction);
    }
    // Its part of the page: rows after the first skip of the branch (and the walk of jobs that reaches them).
    void bind(db::Query& query, int rows, int skip) const
    {
        query.bind(QStringLiteral(":%1rows").arg(name), rows).bind(QStringLiteral(":%1skip").arg(name), skip);
        const QString walk = QStringLiteral(":%1walk").arg(name);
        if (sql.contains(walk))
            query.bind(walk, rows + skip);
    }
};

} // namespace

const db::ListDeclaration& MonitoringSearch::declaration() const
{
    static const db::ListDeclaration declared = [] {
        db::ListDeclaration list;
        list.ownOrder = {kReceived, db::PageContinuation::Keyset};
        list.orders.append(list.ownOrder);
        for (const QString& field : sortExpressions().keys() + walkedOrders().keys())
            list.orders.append({field, db::PageContinuation::Offset});
        list.keyFields = {QStringLiteral("id")};
        list.identity = {QStringLiteral("id"), QStringLiteral("sample_no"), QStringLiteral("sample_type"),
                         QStringLiteral("sample_description"), QStringLiteral("customer_reference")};
        return list;
    }();
    return declared;
}

db::ListPage MonitoringSearch::sortedPage(const db::PageRequest& request)
{
    const auto walked = walkedOrders().constFind(request.sortField);
    if (walked != walkedOrders().constEnd())
        return walkedPage(walked->valued, walked->unvalued, request.rowsRead, request.descending);
    const QString direction = request.descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // Empty values sort below every value on both engines.
    const QString key = sortExpressions().value(request.sortField).arg(sampleColumnValue(request.sortField));
    db::Query rows = prepared(
        kReadPage.arg(QStringLiteral("%1"), direction, kSortedSamples.arg(QStringLiteral("%1"), key, direction)));
    rows.bind(QStringLiteral(":rows"), m_rowsPerPage).bind(QStringLiteral(":skip"), request.rowsRead).exec();
    return {std::move(rows), true, m_rowsPerPage};
}

db::ListPage MonitoringSearch::walkedPage(const QString& valued, const QString& unvalued, int rowsRead, bool descending)
{
    // Empty values sort below every value: the valued samples come first in a descending list.
    const QString direction = descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    const Branch first(descending ? valued : unvalued, QStringLiteral("first_"), direction);
    const Branch second(descending ? unvalued : valued, QStringLiteral("second_"), direction);

    // How far the first branch reaches into the rows up to the page's end; the second branch gives
    // the rest, from where the first ran out.
    const int pageEnd = rowsRead + m_rowsPerPage;
    db::Query reach = prepared(QStringLiteral("SELECT count(*) FROM (%1) f").arg(first.sql));
    first.bind(reach, pageEnd, 0);
    const int firstRows = int(reach.exec().scalar().value_or(0).toLongLong());
    const int fromFirst = std::max(0, firstRows - rowsRead);
    const int fromSecond = firstRows < pageEnd ? m_rowsPerPage - fromFirst : 0;

    db::Query rows = prepared(
        kReadPage.arg(QStringLiteral("%1"), direction, first.sql + QStringLiteral(" UNION ALL ") + second.sql));
    first.bind(rows, fromFirst, std::min(rowsRead, firstRows));
    second.bind(rows, fromSecond, std::max(0, rowsRead - firstRows));
    rows.exec();
    return {std::move(rows), true, m_rowsPerPage};
}

qint64 MonitoringSearch::count()
{
    db::Query q = prepared(QStringLiteral("SELECT (SELECT count(*) FROM (SELECT m.id") + kNumberedSamples
                           + QStringLiteral(") numbered) + (SELECT count(*) FROM (SELECT m.id") + kUnnumberedSamples
                           + QStringLiteral(") unnumbered)"));
    return q.exec().scalar().value_or(0).toLongLong();
}

} // namespace pelmora::information
