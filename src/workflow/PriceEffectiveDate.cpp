#include "workflow/PriceEffectiveDate.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace pelmora::workflow {

namespace {

// Row 1, inserted or updated; :date is the effective date, the stamps take the server's clock.
QString upsert(const db::Database& db, const QString& date)
{
    return QStringLiteral(
               "INSERT INTO price_update (id, update_date, system_staff, system_date) VALUES (1, %1, :staff, %2)"
               " ON CONFLICT (id) DO UPDATE SET update_date = excluded.update_date,"
               " system_staff = excluded.system_staff, system_date = excluded.system_date")
        .arg(date, db.dialect().nowExpression());
}

} // namespace

PriceEffectiveDate::PriceEffectiveDate(db::Database& db) : m_db(db) {}

std::optional<QDate> PriceEffectiveDate::read()
{
    db::Query q(m_db, QStringLiteral("SELECT update_date FROM price_update WHERE id = 1"));
    const std::optional<QVariant> stored = q.scalar();
    if (!stored)
        return std::nullopt;
    return db::Query::toDate(*stored);
}

void PriceEffectiveDate::set(const QDate& date, qint64 staffId)
{
    db::Transaction transaction(m_db);
    db::Query q(m_db, upsert(m_db, QStringLiteral(":date")));
    // The column holds a date and time: the chosen day from its start.
    q.bind(QStringLiteral(":date"), QDateTime(date, QTime(0, 0))).bind(QStringLiteral(":staff"), staffId).exec();
    transaction.commit();
}

void PriceEffectiveDate::stamp(qint64 staffId)
{
    db::Transaction transaction(m_db);
    db::Query q(m_db, upsert(m_db, m_db.dialect().nowExpression()));
    q.bind(QStringLiteral(":staff"), staffId).exec();
    transaction.commit();
}

} // namespace pelmora::workflow
