#include "tasks/AnalystReassignment.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace pelmora::tasks {

namespace {

// A line without an analyst compares as -1, which no staff id is.
constexpr qint64 kNoAnalyst = -1;

QString updateOf(const QString& table)
{
    return QStringLiteral(
               "UPDATE %1 SET analysts_staff = :staff, last_update_chemist_by = :user, last_update_chemist_date = :now"
               " WHERE id = :id AND COALESCE(analysts_staff, -1) = :loaded")
        .arg(table);
}

QList<LookupEntry> entries(db::Database& db, const QString& sql)
{
    db::Query q(db, sql);
    q.exec();
    QList<LookupEntry> read;
    while (q.next())
        read.append({q.int64(0), q.text(1)});
    return read;
}

} // namespace

ReassignmentLists AnalystReassignment::lists()
{
    return {
        entries(m_db, QStringLiteral("SELECT id, name FROM staff WHERE id <> 0 ORDER BY name, id")),
        entries(m_db, QStringLiteral("SELECT id, name FROM staff WHERE active = 'A' AND id <> 0 ORDER BY name, id")),
        entries(m_db, QStringLiteral("SELECT id, name FROM item_maintance ORDER BY name, id")),
        entries(m_db, QStringLiteral("SELECT id, code || '-->' || name FROM method ORDER BY name, code"))};
}

ReassignmentOutcome AnalystReassignment::save(const QList<Reassignment>& lines, qint64 userStaffId)
{
    ReassignmentOutcome outcome;
    db::Transaction transaction(m_db);
    const QDateTime now = m_db.serverNow();
    db::Query groupLines(m_db, updateOf(TaskLine{0, true}.table()));
    db::Query detailLines(m_db, updateOf(TaskLine{0, false}.table()));
    for (db::Query* update : {&groupLines, &detailLines})
        update->bind(QStringLiteral(":user"), userStaffId).bind(QStringLiteral(":now"), now);
    for (const Reassignment& line : lines) {
        db::Query& update = line.line.isGroupLine ? groupLines : detailLines;
        update.bind(QStringLiteral(":staff"), line.staffId)
            .bind(QStringLiteral(":id"), line.line.id)
            .bind(QStringLiteral(":loaded"), line.loadedAnalystId.value_or(kNoAnalyst))
            .exec();
        if (update.rowsAffected() == 1)
            ++outcome.saved;
        else
            outcome.changedByOthers << line.sampleNo;
    }
    transaction.commit();
    return outcome;
}

} // namespace pelmora::tasks
