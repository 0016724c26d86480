#include "tasks/ResultStore.h"

#include "common/ValueText.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "tasks/ResultRules.h"
#include "workflow/MilestoneStamps.h"
#include "workflow/StatusRollUp.h"

#include <QVariant>

namespace pelmora::tasks {

namespace {

QStringList names(db::Database& db, const QString& sql)
{
    db::Query q(db, sql);
    q.exec();
    QStringList list;
    while (q.next())
        list << q.text(0);
    return list;
}

// A stored limit as the dialog shows it: trailing zeros cut, empty for NULL.
QString limitText(const db::Query& q, const char* column)
{
    const QString name = QString::fromLatin1(column);
    return q.isNull(name) ? QString() : common::FormatTrimZeros(q.value(name).toString());
}

std::optional<QDate> optionalDate(const db::Query& q, const char* column)
{
    const QString name = QString::fromLatin1(column);
    if (q.isNull(name))
        return std::nullopt;
    const QDate date = q.date(name);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

QStringList ResultStore::resultWords()
{
    return names(m_db, QStringLiteral("SELECT name FROM item_result ORDER BY lower(name), id"));
}

QStringList ResultStore::unitNames()
{
    return names(m_db, QStringLiteral("SELECT name FROM unit ORDER BY lower(name), id"));
}

std::optional<StoredResult> ResultStore::load(const TaskLine& line)
{
    db::Query q(m_db, QStringLiteral(
        "SELECT l.status, l.result, l.unit, l.result_date, l.commence_date, l.remarks, l.mdl, l.loq, l.u_value,"
        " i.id AS item_id, i.mdl AS item_mdl, i.loq AS item_loq, i.u_value AS item_u_value, i.mdlunit"
        " FROM %1 l LEFT JOIN item_maintance i ON i.id = l.item_maintance_id WHERE l.id = :id").arg(line.table()));
    q.bind(QStringLiteral(":id"), line.id);
    q.exec();
    if (!q.next())
        return std::nullopt;
    StoredResult stored;
    stored.status = q.text("status");
    stored.result = q.text("result");
    stored.unit = q.text("unit");
    stored.resultDate = optionalDate(q, "result_date");
    stored.commenceDate = optionalDate(q, "commence_date");
    stored.remarks = q.text("remarks");
    stored.lod = limitText(q, "mdl");
    stored.loq = limitText(q, "loq");
    stored.uValue = limitText(q, "u_value");
    stored.hasItem = !q.isNull(QStringLiteral("item_id"));
    stored.itemLod = limitText(q, "item_mdl");
    stored.itemLoq = limitText(q, "item_loq");
    stored.itemUValue = limitText(q, "item_u_value");
    stored.itemUnit = q.text("mdlunit");
    return stored;
}

StoreOutcome ResultStore::store(const ResultEntry& entry)
{
    const QString status = StatusAfterResult(entry.roleCode, entry.statusSeen).value_or(entry.statusSeen);
    db::Transaction transaction(m_db);
    db::Query update(m_db, QStringLiteral(
        "UPDATE %1 SET result = :result, result_date = :now, commence_date = :commence, unit = :unit,"
        " mdl = :lod, loq = :loq, u_value = :u_value, remarks = :remarks, status = :status"
        " WHERE id = :id AND status = :seen").arg(entry.line.table()));
    update.bind(QStringLiteral(":result"), entry.result.trimmed())
        .bind(QStringLiteral(":now"), m_db.serverNow())
        .bind(QStringLiteral(":commence"), entry.commenceDate)
        .bind(QStringLiteral(":unit"), entry.unit.trimmed())
        .bind(QStringLiteral(":lod"), entry.lod)
        .bind(QStringLiteral(":loq"), entry.loq)
        .bind(QStringLiteral(":u_value"), entry.uValue)
        .bind(QStringLiteral(":remarks"), entry.remarks.trimmed())
        .bind(QStringLiteral(":status"), status)
        .bind(QStringLiteral(":id"), entry.line.id)
        .bind(QStringLiteral(":seen"), entry.statusSeen);
    update.exec();
    if (update.rowsAffected() == 0)
        return StoreOutcome::ChangedByOthers;
    if (!entry.line.isGroupLine)
        RollUpGroupResultStatus(m_db, entry.line.id);
    workflow::StampDateEntry(m_db, entry.sampleNo, workflow::Milestone::Result);
    workflow::RollUpSampleStatus(m_db, entry.sampleNo);
    transaction.commit();
    return StoreOutcome::Stored;
}

void RollUpGroupResultStatus(db::Database& db, qint64 detailLineId)
{
    static const QStringList order{QStringLiteral("RE"), QStringLiteral("RR"), QStringLiteral("RM"), QStringLiteral("AR"),
                                   QStringLiteral("A"),  QStringLiteral("FA"), QStringLiteral("F")};
    db::Transaction transaction(db);
    db::Query held(db, QStringLiteral(
        "SELECT DISTINCT d.status, d.sample_regis_group_id FROM sample_regis_detail d"
        " JOIN sample_regis_detail me ON me.sample_regis_group_id = d.sample_regis_group_id"
        " WHERE me.id = :id AND d.status IN ('RE', 'RR', 'RM', 'AR', 'A', 'FA', 'F')"));
    held.bind(QStringLiteral(":id"), detailLineId);
    held.exec();
    QStringList statuses;
    qint64 groupLineId = 0;
    while (held.next()) {
        statuses << held.text(0);
        groupLineId = held.int64(1);
    }
    for (const QString& status : order) {
        if (!statuses.contains(status))
            continue;
        db::execute(db, QStringLiteral("UPDATE sample_regis_group SET status = :status WHERE id = :id"),
                    {{QStringLiteral(":status"), status}, {QStringLiteral(":id"), groupLineId}});
        break;
    }
    transaction.commit();
}

} // namespace pelmora::tasks
