/*
 * Describes the country and city masters as data and supplies the country entries to choose from.
 * The two are linked: a city carries the id of its country, and the country's guards name the city
 * table as one of the places that refer to it. Both use the place rights, which differ from the
 * record rights of the other masters in this directory.
 */
#include "config/ConfigRights.h"
#include "config/ConfigTables.h"

#include "db/Query.h"

namespace pelmora::config {

// Code and name must each be given and be unique. The guards name the columns that hold country
// ids, so a new table that refers to countries needs an entry here too.
workflow::MasterTable countryTable()
{
    using workflow::MasterCheck;
    using workflow::TextRead;
    return {
        .table = QStringLiteral("country"),
        .listSql =
            QStringLiteral("SELECT id, row_number() OVER (ORDER BY code) AS no, code, name FROM country WHERE 1=1"),
        .listOrder = QStringLiteral(" ORDER BY code, name"),
        .search = {{"code", db::Compare::Like, QStringLiteral("code")},
                   {"name", db::Compare::Like, QStringLiteral("name")}},
        .fields = {{QStringLiteral("code"), TextRead::UpperCase}, {QStringLiteral("name")}},
        .checks = {MasterCheck::required(QStringLiteral("code"), QStringLiteral("code")),
                   MasterCheck::unique(QStringLiteral("code"), QStringLiteral("Code")),
                   MasterCheck::required(QStringLiteral("name"), QStringLiteral("name")),
                   MasterCheck::unique(QStringLiteral("name"), QStringLiteral("Name"))},
        .guards = {{QStringLiteral("customer"), QStringLiteral("country_id")},
                   {QStringLiteral("city"), QStringLiteral("country_id")}},
        .rights = placeRights(),
    };
}

// The inner join lists a city only when its country row exists. A country can be searched in two
// ways: "country_id" is compared with the country's name, while "of_country" is compared with its
// id, so the two search values are not interchangeable. As a saved field, "country_id" goes to the
// id column instead. The country is first required and then checked for being readable, so a
// missing choice and an unusable one get different warnings.
workflow::MasterTable cityTable()
{
    using workflow::MasterCheck;
    using workflow::MasterWarning;
    using workflow::TextRead;
    return {
        .table = QStringLiteral("city"),
        .listSql = QStringLiteral(
            "SELECT ci.id, row_number() OVER (ORDER BY ci.code) AS no, ci.code, ci.name, co.name AS country"
            " FROM city ci JOIN country co ON co.id = ci.country_id WHERE 1=1"),
        .listOrder = QStringLiteral(" ORDER BY ci.code, ci.name"),
        // "of_country": the cities of one country by its id, as a chosen country lists them.
        .search = {{"ci.code", db::Compare::Like, QStringLiteral("code")},
                   {"ci.name", db::Compare::Like, QStringLiteral("name")},
                   {"co.name", db::Compare::Equal, QStringLiteral("country_id")},
                   {"ci.country_id", db::Compare::Equal, QStringLiteral("of_country")}},
        .fields = {{QStringLiteral("code"), TextRead::UpperCase},
                   {QStringLiteral("name")},
                   {QStringLiteral("country_id")}},
        .checks = {MasterCheck::required(QStringLiteral("code"), QStringLiteral("code")),
                   MasterCheck::unique(QStringLiteral("code"), QStringLiteral("Code")),
                   MasterCheck::required(QStringLiteral("name"), QStringLiteral("name")),
                   MasterCheck::unique(QStringLiteral("name"), QStringLiteral("Name")),
                   MasterCheck::required(QStringLiteral("country_id"), QStringLiteral("country"),
                                         MasterWarning::PleaseSelect),
                   MasterCheck::readable(QStringLiteral("country_id"), MasterWarning::Invalid,
                                         QStringLiteral("country"))},
        .guards = {{QStringLiteral("customer"), QStringLiteral("city_id")}},
        .rights = placeRights(),
    };
}

// Pairs each country's id with its name, in the order the query sorts them.
workflow::MasterChoices countryChoices(db::Database& db)
{
    // The leading blank entry lets a box show that no country is chosen. A city with that choice
    // is then stopped by the required check on its country.
    workflow::MasterChoices choices{{QVariant(), QString()}};
    db::Query q(db, QStringLiteral("SELECT id, name FROM country ORDER BY name"));
    q.exec();
    while (q.next())
        choices.append({q.value(0), q.text(1)});
    return choices;
}

} // namespace pelmora::config
