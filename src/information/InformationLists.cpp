/*
 * Reads the entries of the criteria lists from the database and looks up a customer's address. The
 * list functions differ in their SQL and blank value and hand both to choices(), which runs the
 * statement and puts the blank entry first. Nothing is cached, so each call reads the tables anew.
 */
#include "information/InformationLists.h"

#include "db/Query.h"

namespace pelmora::information {

namespace {

// The statement must select the shown text first and the value second, since the columns are read
// by position. An empty table still gives the blank entry.
QList<CriteriaChoice> choices(db::Database& db, const QString& sql, const QVariant& blankValue)
{
    QList<CriteriaChoice> list{{QString(), blankValue}};
    db::Query q(db, sql);
    q.exec();
    while (q.next())
        list.append({q.text(0), q.value(1)});
    return list;
}

} // namespace

QList<CriteriaChoice> CustomerChoices(db::Database& db, CustomerNames names)
{
    if (names == CustomerNames::Thai) {
        // The length test also drops customers whose name2 is NULL, because a comparison with NULL
        // is not true in SQL.
        return choices(db,
                       QStringLiteral("SELECT name2 || ' /' || code AS shown, id FROM customer"
                                      " WHERE length(ltrim(name2)) <> 0 ORDER BY shown, id"),
                       qint64(0));
    }
    return choices(db, QStringLiteral("SELECT name || ' /' || code AS shown, id FROM customer ORDER BY shown, id"),
                   qint64(0));
}

QList<CriteriaChoice> GroupChoices(db::Database& db)
{
    return choices(db, QStringLiteral("SELECT name, id FROM group_item_maintance ORDER BY name, id"), qint64(0));
}

QList<CriteriaChoice> SectionChoices(db::Database& db)
{
    return choices(db, QStringLiteral("SELECT name, code FROM section WHERE code NOT IN ('N/A', 'AD') ORDER BY name"),
                   QString());
}

QList<CriteriaChoice> AnalystChoices(db::Database& db)
{
    return choices(
        db, QStringLiteral("SELECT name, id FROM staff WHERE lower(name) <> 'administrator' AND id <> 0 ORDER BY name"),
        qint64(-99));
}

QList<CriteriaChoice> CommodityChoices(db::Database& db)
{
    return choices(db,
                   QStringLiteral("SELECT bkk_code || ' ' || name AS shown, id FROM commodity"
                                  " WHERE active = 'A' AND id <> 0 ORDER BY shown, id"),
                   qint64(-99));
}

std::optional<QString> CustomerAddressOf(db::Database& db, std::optional<qint64> chosenId, const QString& shownText)
{
    // Id 0 is the blank entry of the customer lists, so it counts as no choice. An id without a
    // customer row also goes on to the search by name.
    if (chosenId && *chosenId != 0) {
        db::Query q(db, QStringLiteral("SELECT address FROM customer WHERE id = :id"));
        q.bind(QStringLiteral(":id"), *chosenId).exec();
        if (q.next())
            return q.text(0);
    }
    db::Query q(db, QStringLiteral(
                        "SELECT address FROM customer WHERE lower(name) LIKE lower(:start) ORDER BY name, id LIMIT 1"));
    q.bind(QStringLiteral(":start"), shownText + QLatin1Char('%')).exec();
    if (q.next())
        return q.text(0);
    return std::nullopt;
}

} // namespace pelmora::information
