/*
 * Reads the choices offered for a correction, one query per list, through two helpers: one for
 * entries with an id, one for plain texts. The lists are built in SQL as shown, and empty entries
 * are put in front afterwards, so sorting cannot move them.
 */
#include "sampledetail/ReplaceLists.h"

#include "db/Query.h"

namespace pelmora::sampledetail {

namespace {

// The query must give the id in its first column and the text in its second.
QList<ReplaceChoice> choices(db::Database& db, const QString& sql)
{
    db::Query q(db, sql);
    q.exec();
    QList<ReplaceChoice> rows;
    while (q.next())
        rows << ReplaceChoice{q.int64(0), q.text(1)};
    return rows;
}

QStringList texts(db::Database& db, const QString& sql)
{
    db::Query q(db, sql);
    q.exec();
    QStringList rows;
    while (q.next())
        rows << q.text(0);
    return rows;
}

} // namespace

ReplaceLists LoadReplaceLists(db::Database& db)
{
    ReplaceLists lists;
    lists.customers =
        choices(db, QStringLiteral("SELECT id, name || ' /' || code AS shown FROM customer ORDER BY shown, id"));
    // NULL and empty descriptions are both filtered out here, so the one prepended below is the
    // only empty entry.
    lists.descriptions = texts(
        db,
        QStringLiteral(
            "SELECT DISTINCT coalesce(sample_description, '') AS d FROM sample_regis_group WHERE coalesce(sample_description, '') <> '' ORDER BY d"));
    lists.descriptions.prepend(QString());
    lists.methods =
        choices(db, QStringLiteral("SELECT id, name || '-->' || code AS shown FROM method ORDER BY shown, id"));
    lists.packagings = texts(
        db, QStringLiteral(
                "SELECT 'Sample is contained in ' || container_type FROM container WHERE code <> 'N/A' ORDER BY id"));
    lists.items =
        choices(db, QStringLiteral("SELECT id, name || ' /' || code AS shown FROM item_maintance ORDER BY shown, id"));
    // This entry has no id, which tells it apart from every row of the table.
    lists.items.prepend(ReplaceChoice{});
    lists.groups = choices(db, QStringLiteral("SELECT id, name FROM group_item_maintance ORDER BY name, id"));
    lists.groups.prepend(ReplaceChoice{});
    return lists;
}

std::optional<QString> CustomerAddress(db::Database& db, qint64 customerId)
{
    db::Query q(db, QStringLiteral("SELECT address FROM customer WHERE id = :id"));
    q.bind(QStringLiteral(":id"), customerId);
    const std::optional<QVariant> address = q.scalar();
    // No value is passed on as nothing, whereas an empty address comes back as an empty string.
    if (!address)
        return std::nullopt;
    return address->toString();
}

} // namespace pelmora::sampledetail
