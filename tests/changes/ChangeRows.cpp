#include "ChangeRows.h"

#include "db/Query.h"

namespace pelmora::test {

ChangeRows::ChangeRows(db::Database& db) : m_db(db), m_jobs(db)
{
    // WorkflowJobs made the first method and item.
    db::Query first(db, QStringLiteral("SELECT id, method_id FROM item_maintance ORDER BY id LIMIT 1"));
    first.exec();
    first.next();
    m_catalogue.itemId = first.int64(0);
    m_catalogue.methodId = first.int64(1);
    m_otherMethod = db::Query(db, QStringLiteral("INSERT INTO method (code, name, active) VALUES ('M2', 'Method two', 'A') RETURNING id"))
                        .scalar()->toLongLong();
}

qint64 ChangeRows::job(const QString& batchNo, const QDate& received, const QString& regisFlag, const QString& jobType)
{
    const qint64 id = m_jobs.addJob(batchNo, QStringLiteral("A"), regisFlag);
    db::execute(m_db, QStringLiteral("UPDATE sample_regis SET receive_date = :received, due_date = :received, ma_sbs = :type WHERE id = :id"),
                {{":received", QDateTime(received, QTime(9, 30))}, {":type", jobType}, {":id", id}});
    return id;
}

namespace {

void setValues(db::Database& db, const QString& table, qint64 id, qint64 methodId)
{
    db::execute(db, QStringLiteral("UPDATE %1 SET result = '0.5', unit = 'mg/kg', mdl = 0.05, loq = 0.1, u_value = 0.02,"
                                   " commence_date = :commenced, result_date = :commenced, method_id = :method,"
                                   " method_detail = 'Method one' WHERE id = :id").arg(table),
                {{":commenced", QDateTime(QDate(2026, 12, 1), QTime(0, 0))}, {":method", methodId}, {":id", id}});
}

} // namespace

changes::ChangeLineRef ChangeRows::itemLine(qint64 jobId, const QString& sampleNo, const QString& status)
{
    const qint64 id = m_jobs.addItemLine(jobId, sampleNo, status);
    setValues(m_db, QStringLiteral("sample_regis_group"), id, m_catalogue.methodId);
    return {id, true};
}

changes::ChangeLineRef ChangeRows::detailLine(qint64 jobId, const QString& sampleNo, const QString& status)
{
    const qint64 group = m_jobs.addGroupLine(jobId, sampleNo, status);
    const qint64 id = m_jobs.addDetailLine(group, status);
    setValues(m_db, QStringLiteral("sample_regis_detail"), id, m_catalogue.methodId);
    return {id, false};
}

void ChangeRows::setAnalyst(const changes::ChangeLineRef& line, qint64 staffId)
{
    db::execute(m_db, QStringLiteral("UPDATE %1 SET analysts_staff = :staff WHERE id = :id")
                          .arg(line.isGroup ? QStringLiteral("sample_regis_group") : QStringLiteral("sample_regis_detail")),
                {{":staff", staffId}, {":id", line.id}});
}

QString ChangeRows::status(const changes::ChangeLineRef& line)
{
    db::Query q(m_db, QStringLiteral("SELECT status FROM %1 WHERE id = :id")
                          .arg(line.isGroup ? QStringLiteral("sample_regis_group") : QStringLiteral("sample_regis_detail")));
    return q.bind(":id", line.id).scalar().value_or(QVariant()).toString().trimmed();
}

QString ChangeRows::fromEditResult(const changes::ChangeLineRef& line)
{
    db::Query q(m_db, QStringLiteral("SELECT from_edit_result FROM %1 WHERE id = :id")
                          .arg(line.isGroup ? QStringLiteral("sample_regis_group") : QStringLiteral("sample_regis_detail")));
    return q.bind(":id", line.id).scalar().value_or(QVariant()).toString().trimmed();
}

} // namespace pelmora::test
