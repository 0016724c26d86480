#include "tasks/ResultStore.h"

#include "common/DateTexts.h"
#include "common/ValueText.h"
#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "tasks/ResultRules.h"
#include "workflow/MilestoneStamps.h"
#include "workflow/StatusCodes.h"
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
    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT l.status, l.result, l.unit, l.result_date, l.commence_date, l.remarks, l.mdl, l.loq, l.u_value,"
            " i.id AS item_id, i.mdl AS item_mdl, i.loq AS item_loq, i.u_value AS item_u_value, i.mdlunit"
            " FROM %1 l LEFT JOIN item_maintance i ON i.id = l.item_maintance_id WHERE l.id = :id")
            .arg(line.table()));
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
    common::RequireValidDate(entry.commenceDate, QStringLiteral("Commence Date"), QStringLiteral("store the result"));
    const QString status = StatusAfterResult(entry.role, entry.statusSeen).value_or(entry.statusSeen);
    db::Transaction transaction(m_db);
    db::Query update(
        m_db,
        QStringLiteral("UPDATE %1 SET result = :result, result_date = :now, commence_date = :commence, unit = :unit,"
                       " mdl = :lod, loq = :loq, u_value = :u_value, remarks = :remarks, status = :status"
                       " WHERE id = :id AND status = :seen")
            .arg(entry.line.table()));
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

GridSaveOutcome ResultStore::storeGridResults(const QList<GridResultRow>& rows, common::Role role)
{
    for (const GridResultRow& row : rows)
        common::RequireValidDate(row.commenceDate, QStringLiteral("Commenced date "),
                                 QStringLiteral("store the results"));
    GridSaveOutcome outcome;
    db::Transaction transaction(m_db);
    const QDateTime now = m_db.serverNow();
    const QString update = QStringLiteral(
        "UPDATE %1 SET result = :result, result_date = :now, commence_date = :commence, unit = :unit, status = :status,"
        " mdl = :lod, loq = :loq, u_value = :u_value WHERE id = :id AND status = :seen");
    db::Query groupLines(m_db, update.arg(QStringLiteral("sample_regis_group")));
    db::Query detailLines(m_db, update.arg(QStringLiteral("sample_regis_detail")));
    QList<qint64> detailsWritten;
    QStringList samplesWritten;
    for (const GridResultRow& row : rows) {
        db::Query& q = row.line.isGroupLine ? groupLines : detailLines;
        q.bind(QStringLiteral(":result"), row.result.trimmed())
            .bind(QStringLiteral(":now"), now)
            .bind(QStringLiteral(":commence"), row.commenceDate)
            .bind(QStringLiteral(":unit"), row.unit.trimmed())
            .bind(QStringLiteral(":status"), StatusAfterResult(role, row.statusSeen).value_or(row.statusSeen))
            .bind(QStringLiteral(":lod"), row.lod)
            .bind(QStringLiteral(":loq"), row.loq)
            .bind(QStringLiteral(":u_value"), row.uValue)
            .bind(QStringLiteral(":id"), row.line.id)
            .bind(QStringLiteral(":seen"), row.statusSeen);
        q.exec();
        if (q.rowsAffected() == 0) {
            outcome.changedByOthers.append(row.sampleNo);
            continue;
        }
        ++outcome.stored;
        if (!row.line.isGroupLine)
            detailsWritten.append(row.line.id);
        if (!samplesWritten.contains(row.sampleNo))
            samplesWritten.append(row.sampleNo);
    }
    if (!detailsWritten.isEmpty()) {
        // A group line is "RE" as soon as one of its detail lines is.
        const db::BoundIdList details(m_db.dialect(), QStringLiteral("detail"), detailsWritten);
        db::Query mark(
            m_db,
            QStringLiteral(
                "UPDATE sample_regis_group SET status = 'RE' WHERE id IN (SELECT sample_regis_group_id FROM sample_regis_detail WHERE id IN %1)"
                " AND EXISTS (SELECT 1 FROM sample_regis_detail d WHERE d.sample_regis_group_id = sample_regis_group.id AND d.status = 'RE')")
                .arg(details.placeholders()));
        details.bindTo(mark);
        mark.exec();
    }
    for (const QString& sample : std::as_const(samplesWritten)) {
        workflow::StampDateEntry(m_db, sample, workflow::Milestone::Result);
        workflow::RollUpSampleStatus(m_db, sample);
    }
    transaction.commit();
    return outcome;
}

QHash<qint64, QString> ResultStore::defaultUnits(const QList<qint64>& lineIds, bool groupLines)
{
    QHash<qint64, QString> units;
    if (lineIds.isEmpty())
        return units;
    const db::BoundIdList lines(m_db.dialect(), QStringLiteral("line"), lineIds);
    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT l.id, i.mdlunit FROM %1 l JOIN item_maintance i ON i.id = l.item_maintance_id WHERE l.id IN %2")
            .arg(TaskLine{0, groupLines}.table(), lines.placeholders()));
    lines.bindTo(q);
    q.exec();
    while (q.next())
        units.insert(q.int64(0), q.text(1));
    return units;
}

void RollUpGroupResultStatus(db::Database& db, qint64 detailLineId)
{
    static const QStringList order{workflow::status::ResultEntered,     workflow::status::ReworkedResult,
                                   workflow::status::ReworkedByManager, workflow::status::ApprovedResult,
                                   workflow::status::Approved,          workflow::status::FinalApproved,
                                   workflow::status::Finished};
    db::Transaction transaction(db);
    db::Query held(db,
                   QStringLiteral("SELECT DISTINCT d.status, d.sample_regis_group_id FROM sample_regis_detail d"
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
