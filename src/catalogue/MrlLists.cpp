/*
 * Runs fixed queries on the connection it is given and returns their rows as complete lists, in
 * the order the database sorted them.
 */
#include "catalogue/MrlLists.h"

#include "db/Query.h"

namespace pelmora::catalogue {

namespace {

workflow::MasterChoices choices(db::Database& db, const QString& sql)
{
    db::Query q(db, sql);
    q.exec();
    workflow::MasterChoices entries;
    // The key stays a variant because its type differs by list: a numeric id for countries, the
    // item's name for print items.
    while (q.next())
        entries.append({q.value(0), q.text(1)});
    return entries;
}

} // namespace

workflow::MasterChoices mrlCountryChoices(db::Database& db)
{
    return choices(db, QStringLiteral("SELECT id, country FROM currency WHERE active = 'A' ORDER BY country, id"));
}

workflow::MasterChoices mrlPrintItemChoices(db::Database& db)
{
    return choices(
        db, QStringLiteral("SELECT name, name || ' --> ' || code AS name_code FROM item_maintance WHERE active = 'A'"
                           " ORDER BY name_code"));
}

QStringList mrlMatrixNames(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT DISTINCT name FROM matrix_mrl ORDER BY name"));
    q.exec();
    QStringList names;
    while (q.next())
        names << q.text(0);
    return names;
}

} // namespace pelmora::catalogue
