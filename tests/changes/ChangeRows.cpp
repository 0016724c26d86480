/*
 * Writes and reads job, line and change-request rows for the change tests with plain SQL. A job is
 * stored first, its lines are added under it, and a request is then attached to a line. Lines are
 * passed around as a reference holding an id and isGroup, and isGroup decides whether a statement
 * goes to sample_regis_group or sample_regis_detail. The item and the two method ids found at
 * construction go into the lines and requests made later.
 */
#include "ChangeRows.h"

#include "db/Query.h"

namespace pelmora::test {

// m_jobs is initialised before the body runs, so its rows exist when the SELECT takes the item
// with the lowest id.
ChangeRows::ChangeRows(db::Database& db) : m_db(db), m_jobs(db)
{
    // WorkflowJobs made the first method and item.
    db::Query first(db, QStringLiteral("SELECT id, method_id FROM item_maintance ORDER BY id LIMIT 1"));
    first.exec();
    first.next();
    m_catalogue.itemId = first.int64(0);
    m_catalogue.methodId = first.int64(1);
    // A second method gives method requests a target that differs from the one the lines carry.
    // RETURNING id hands back the new key in the same statement.
    m_otherMethod =
        db::Query(
            db, QStringLiteral("INSERT INTO method (code, name, active) VALUES ('M2', 'Method two', 'A') RETURNING id"))
            .scalar()
            ->toLongLong();
}

qint64 ChangeRows::job(const QString& batchNo, const QDate& received, const QString& regisFlag, const QString& jobType)
{
    // The id is needed at once, because the dates and the job type are set by the UPDATE that
    // follows.
    const qint64 id = m_jobs.addJob(batchNo, QStringLiteral("A"), regisFlag);
    // The single :received value fills both dates, so a new job is due at 09:30 on the day it was
    // received. A test that wants another due date must change it after this call.
    db::execute(
        m_db,
        QStringLiteral(
            "UPDATE sample_regis SET receive_date = :received, due_date = :received, ma_sbs = :type WHERE id = :id"),
        {{":received", QDateTime(received, QTime(9, 30))}, {":type", jobType}, {":id", id}});
    return id;
}

namespace {

// The table name goes in through arg() because a placeholder can stand for a value but not for an
// identifier. resultRequest() repeats the result, unit, limits and commence date as its old values
// ('0.5', 'mg/kg', 0.05, 0.1, 1 December 2026), so the two places must change together.
void setValues(db::Database& db, const QString& table, qint64 id, qint64 methodId)
{
    db::execute(db,
                QStringLiteral("UPDATE %1 SET result = '0.5', unit = 'mg/kg', mdl = 0.05, loq = 0.1, u_value = 0.02,"
                               " commence_date = :commenced, result_date = :commenced, method_id = :method,"
                               " method_detail = 'Method one' WHERE id = :id")
                    .arg(table),
                {{":commenced", QDateTime(QDate(2026, 12, 1), QTime(0, 0))}, {":method", methodId}, {":id", id}});
}

} // namespace

changes::ChangeLineRef ChangeRows::itemLine(qint64 jobId, const QString& sampleNo, const QString& status)
{
    // The values are set after the insert by id, whatever status the line was given.
    const qint64 id = m_jobs.addItemLine(jobId, sampleNo, status);
    setValues(m_db, QStringLiteral("sample_regis_group"), id, m_catalogue.methodId);
    return {id, true};
}

changes::ChangeLineRef ChangeRows::detailLine(qint64 jobId, const QString& sampleNo, const QString& status)
{
    // A detail row hangs under a group row, so the group is added first. The values and the
    // returned reference belong to the detail row, not to that group.
    const qint64 group = m_jobs.addGroupLine(jobId, sampleNo, status);
    const qint64 id = m_jobs.addDetailLine(group, status);
    setValues(m_db, QStringLiteral("sample_regis_detail"), id, m_catalogue.methodId);
    return {id, false};
}

void ChangeRows::setAnalyst(const changes::ChangeLineRef& line, qint64 staffId)
{
    db::execute(m_db,
                QStringLiteral("UPDATE %1 SET analysts_staff = :staff WHERE id = :id")
                    .arg(line.isGroup ? QStringLiteral("sample_regis_group") : QStringLiteral("sample_regis_detail")),
                {{":staff", staffId}, {":id", line.id}});
}

QString ChangeRows::status(const changes::ChangeLineRef& line)
{
    // An absent value ends up as an empty string through value_or(), and trimmed() drops any
    // padding, so callers can compare with the bare code such as "A".
    db::Query q(m_db,
                QStringLiteral("SELECT status FROM %1 WHERE id = :id")
                    .arg(line.isGroup ? QStringLiteral("sample_regis_group") : QStringLiteral("sample_regis_detail")));
    return q.bind(":id", line.id).scalar().value_or(QVariant()).toString().trimmed();
}

QString ChangeRows::fromEditResult(const changes::ChangeLineRef& line)
{
    db::Query q(m_db,
                QStringLiteral("SELECT from_edit_result FROM %1 WHERE id = :id")
                    .arg(line.isGroup ? QStringLiteral("sample_regis_group") : QStringLiteral("sample_regis_detail")));
    return q.bind(":id", line.id).scalar().value_or(QVariant()).toString().trimmed();
}

namespace {

// Table names come from this fixed pair, so the text put into the SQL with arg() does not depend
// on test data.
QString lineTable(const changes::ChangeLineRef& line)
{
    return line.isGroup ? QStringLiteral("sample_regis_group") : QStringLiteral("sample_regis_detail");
}

} // namespace

qint64 ChangeRows::resultRequest(const changes::ChangeLineRef& line, const QString& newStatus)
{
    // order_no is counted per line: the first request gets 0 + 1 = 1, the next one 2. item_kind is
    // part of the count because a group row and a detail row can have the same id. The current
    // time is an SQL expression of the dialect, so it is put into the text and not bound.
    db::Query q(
        m_db,
        QStringLiteral(
            "INSERT INTO t_rull (item_id, item_kind, test_item_id, order_no, new_result, new_unit, new_lod, new_loq, new_commence_date,"
            " old_result, old_unit, old_lod, old_loq, old_commence_date, remark_staff, old_status, new_status, system_staff, system_date)"
            " VALUES (:line, :kind, :item, (SELECT coalesce(max(order_no), 0) + 1 FROM t_rull WHERE item_id = :line AND item_kind = :kind),"
            " '0.7', 'mg/kg', 0.06, 0.2, :new_date, '0.5', 'mg/kg', 0.05, 0.1, :old_date, 'Typing error', 'A', :status, 1, %1)"
            " RETURNING id")
            .arg(m_db.dialect().nowExpression()));
    q.bind(":line", line.id)
        .bind(":kind", line.kindCode())
        .bind(":item", m_catalogue.itemId)
        .bind(":new_date", QDateTime(QDate(2026, 12, 5), QTime(0, 0)))
        .bind(":old_date", QDateTime(QDate(2026, 12, 1), QTime(0, 0)))
        .bind(":status", newStatus);
    const qint64 id = q.scalar()->toLongLong();
    // A request stored with another status counts as decided here, and the line keeps the status
    // it had.
    if (newStatus == QLatin1String("WA"))
        db::execute(m_db, QStringLiteral("UPDATE %1 SET status = 'CR' WHERE id = :id").arg(lineTable(line)),
                    {{":id", line.id}});
    return id;
}

qint64 ChangeRows::methodRequest(const changes::ChangeLineRef& line, const QString& lmStatus, const QString& newStatus)
{
    db::Query q(
        m_db,
        QStringLiteral(
            "INSERT INTO t_method (item_id, item_kind, test_item_id, order_no, new_method, old_method, remark_staff, old_status,"
            " lm_status, new_status, system_staff, system_date)"
            " VALUES (:line, :kind, :item, (SELECT coalesce(max(order_no), 0) + 1 FROM t_method WHERE item_id = :line AND item_kind = :kind),"
            " :new, :old, 'Wrong method', 'A', :lm, :status, 1, %1) RETURNING id")
            .arg(m_db.dialect().nowExpression()));
    // An empty newStatus is stored as NULL, not as an empty string, which marks the second stage
    // as not reached.
    q.bind(":line", line.id)
        .bind(":kind", line.kindCode())
        .bind(":item", m_catalogue.itemId)
        .bind(":new", m_otherMethod)
        .bind(":old", m_catalogue.methodId)
        .bind(":lm", lmStatus)
        .bind(":status", newStatus.isEmpty() ? QVariant() : QVariant(newStatus));
    const qint64 id = q.scalar()->toLongLong();
    // The request waits in either of two stages: lm_status 'WA' with no new_status yet, or
    // new_status 'WA'. The defaults meet the first case and set the line to 'CM'; lmStatus "NA"
    // with an empty newStatus leaves the line alone.
    if ((lmStatus == QLatin1String("WA") && newStatus.isEmpty()) || newStatus == QLatin1String("WA"))
        db::execute(m_db, QStringLiteral("UPDATE %1 SET status = 'CM' WHERE id = :id").arg(lineTable(line)),
                    {{":id", line.id}});
    return id;
}

void ChangeRows::setRequest(const QString& table, qint64 id, const QString& assignments, const QVariantMap& values)
{
    // The assignments are raw SQL and may hold placeholders of their own, whose names are the keys
    // of values. The name :id is taken by the row's key.
    db::Query q(m_db, QStringLiteral("UPDATE %1 SET %2 WHERE id = :id").arg(table, assignments));
    q.bind(":id", id);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
}

QVariant ChangeRows::lineValue(const changes::ChangeLineRef& line, const QString& column)
{
    // Unlike status(), this returns the value untrimmed and with its own type. An unknown id gives
    // an invalid QVariant.
    db::Query q(m_db, QStringLiteral("SELECT %1 FROM %2 WHERE id = :id").arg(column, lineTable(line)));
    q.bind(":id", line.id).exec();
    return q.next() ? q.value(0) : QVariant();
}

QVariant ChangeRows::requestValue(const QString& table, qint64 id, const QString& column)
{
    // The id is unique only within one request table, so the caller must name the table the id
    // came from.
    db::Query q(m_db, QStringLiteral("SELECT %1 FROM %2 WHERE id = :id").arg(column, table));
    q.bind(":id", id).exec();
    return q.next() ? q.value(0) : QVariant();
}

} // namespace pelmora::test
