/*
 * Writes a one-row INSERT or UPDATE from pairs of column and value. Table and column names enter
 * the SQL text through checkedIdentifier(), while values reach it only as bound placeholders.
 * These are numbered by position in the list (:v1, :v2, ...), so the loop that names them and the
 * loop that binds them must walk the same list in the same order.
 */
#include "db/InsertReturningId.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "db/SqlIdentifier.h"

#include <QStringList>
#include <stdexcept>

namespace pelmora::db {

qint64 insertReturningId(Database& db, const QString& table, const QList<std::pair<QString, QVariant>>& values)
{
    // Without columns the text would be "INSERT INTO t () VALUES ()", which is no valid statement
    // in SQLite or PostgreSQL.
    if (values.isEmpty())
        throw std::invalid_argument("insertReturningId: no values for " + table.toStdString());
    QStringList columns;
    QStringList placeholders;
    for (qsizetype i = 0; i < values.size(); ++i) {
        columns << checkedIdentifier(values.at(i).first);
        placeholders << QStringLiteral(":v%1").arg(i + 1);
    }
    // The pairs code and name for item_type give "INSERT INTO item_type (code, name) VALUES (:v1,
    // :v2) RETURNING id"; the table must have a column named id.
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
            .arg(checkedIdentifier(table), columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
    Query q(db, sql);
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bind(placeholders.at(i), values.at(i).second);
    const std::optional<QVariant> id = q.scalar();
    // No result is an error here, so that the caller is never handed an id that no row has.
    if (!id)
        throw DbError(QStringLiteral("insert into %1").arg(table), QStringLiteral("the insert returned no id"), sql);
    return id->toLongLong();
}

qint64 updateById(Database& db, const QString& table, const QList<std::pair<QString, QVariant>>& values, qint64 id)
{
    if (values.isEmpty())
        throw std::invalid_argument("updateById: no values for " + table.toStdString());
    QStringList assignments;
    for (qsizetype i = 0; i < values.size(); ++i)
        assignments << checkedIdentifier(values.at(i).first) + QStringLiteral(" = :v%1").arg(i + 1);
    Query q(db, QStringLiteral("UPDATE %1 SET %2 WHERE id = :id")
                    .arg(checkedIdentifier(table), assignments.join(QStringLiteral(", "))));
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bind(QStringLiteral(":v%1").arg(i + 1), values.at(i).second);
    // The name :id cannot meet one of the values' placeholders, since those begin with :v, even
    // where a column among the values is called id.
    q.bind(QStringLiteral(":id"), id).exec();
    return q.rowsAffected();
}

} // namespace pelmora::db
