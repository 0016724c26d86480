/*
 * Runs the queries that fill the registration window's lists and reads a currency's rate. Two
 * local helpers execute the list queries, one building pairs of id and text, the other plain
 * strings, so the column order of each SELECT matters. Nothing is cached here: every call reads
 * the database again.
 */
#include "registration/RegistrationLookups.h"

#include "db/Query.h"
#include "registration/RegistrationLists.h"

namespace pelmora::registration {

namespace {

// Expects the id in column 0 and the text in column 1. A query without rows gives an empty list.
QList<ListChoice> choices(db::Database& db, const QString& sql)
{
    db::Query q(db, sql);
    q.exec();
    QList<ListChoice> rows;
    while (q.next())
        rows.append({q.optInt64(0), q.text(1)});
    return rows;
}

QStringList texts(db::Database& db, const QString& sql)
{
    db::Query q(db, sql);
    q.exec();
    QStringList rows;
    while (q.next())
        rows.append(q.text(0));
    return rows;
}

} // namespace

// The terms "Cash", "  Cash" and "Credit" are walked as Cash, Credit, NULL: min() over no rows is
// NULL, and that ends the recursion. The last UNION also removes a second "Check Payment" when a
// job already carries that term.
QStringList TermsOfPayment(db::Database& db)
{
    // Walks the index on ltrim(term_of_payment) from one distinct term to the next, so that the
    // list costs one index probe per term however many jobs there are.
    return texts(
        db,
        QStringLiteral(
            "WITH RECURSIVE terms(term) AS ("
            " SELECT min(ltrim(term_of_payment)) FROM sample_regis WHERE ltrim(term_of_payment) > ''"
            " UNION ALL"
            " SELECT (SELECT min(ltrim(s.term_of_payment)) FROM sample_regis s WHERE ltrim(s.term_of_payment) > terms.term)"
            " FROM terms WHERE terms.term IS NOT NULL)"
            " SELECT term FROM terms WHERE term IS NOT NULL"
            " UNION SELECT 'Check Payment'"
            " ORDER BY 1"));
}

QStringList PackagingTexts(db::Database& db)
{
    QStringList packaging;
    for (const QString& type :
         texts(db, QStringLiteral("SELECT container_type FROM container WHERE code <> 'N/A' ORDER BY container_type")))
        packaging.append(PackagingText(type));
    return packaging;
}

QList<ListChoice> ActiveStaff(db::Database& db)
{
    return choices(db, QStringLiteral("SELECT id, name FROM staff WHERE active = 'A' ORDER BY name, id"));
}

QList<ListChoice> PhysicalCheckStaff(db::Database& db)
{
    QList<ListChoice> staff{{std::nullopt, QString()}};
    staff.append(ActiveStaff(db));
    return staff;
}

// Column 2 is the text shown, so the entries marked "##-" sort by that mark and stand together.
// The id settles the order of equal texts.
QList<ListChoice> Commodities(db::Database& db)
{
    return choices(
        db,
        QStringLiteral(
            "SELECT id, CASE WHEN active = 'A' THEN bkk_code || ' ' || name ELSE '##-' || bkk_code || ' ' || name END AS shown"
            " FROM commodity ORDER BY 2, id"));
}

QList<ListChoice> Currencies(db::Database& db)
{
    return choices(db, QStringLiteral("SELECT id, code FROM currency ORDER BY code"));
}

QStringList CurrencyCountries(db::Database& db)
{
    return texts(db, QStringLiteral("SELECT DISTINCT country FROM currency WHERE active = 'A' ORDER BY country"));
}

QStringList MrlMatrixNames(db::Database& db)
{
    return texts(db, QStringLiteral("SELECT DISTINCT name FROM matrix_mrl WHERE status = 'A' ORDER BY name"));
}

// A stored rate of 0 comes back as 0, which callers can tell apart from the empty result.
std::optional<double> CurrencyRate(db::Database& db, qint64 currencyId)
{
    db::Query q(db, QStringLiteral("SELECT ex_rate FROM currency WHERE id = :id"));
    q.bind(QStringLiteral(":id"), currencyId).exec();
    if (!q.next() || q.isNull(0))
        return std::nullopt;
    return q.real(0);
}

} // namespace pelmora::registration
