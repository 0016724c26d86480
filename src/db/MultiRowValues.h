#pragma once

#include "db/Dialect.h"
#include "db/Query.h"

#include <QString>
#include <optional>

namespace pelmora::db {

// The VALUES list of a statement that writes many rows at once: the row's text repeated once per
// row, with each of its placeholders numbered by the row (":amount" becomes ":amount_0",
// ":amount_1", ...), so that every value of the statement has a name of its own and is bound once.
//
//     const MultiRowValues values(QStringLiteral("(:line, CAST(:mark AS integer))"));
//     Query insert(db, "INSERT INTO iso_sample (sample_regis_group_id, iso_master_id) VALUES " +
//     values.text(rows.size())); for (int row = 0; row < rows.size(); ++row)
//         values.row(insert, row).bind(":line", rows[row].line).bind(":mark", rows[row].mark);
//     insert.exec();
//
// rowsPerStatement() keeps a statement within the bound values that the engine takes, and small
// enough on SQLite that preparing it stays cheap.
class MultiRowValues {
public:
    explicit MultiRowValues(QString rowText);

    // The rows of one statement for rows of valuesPerRow values: at least one.
    static int rowsPerStatement(const Dialect& dialect, int valuesPerRow);

    // "(...0), (...1), ..." for the given number of rows.
    QString text(int rows) const;

    // Binds the values of one row of a statement built from text().
    class Row {
    public:
        Row(Query& query, int row) : m_query(query), m_suffix(QStringLiteral("_%1").arg(row)) {}
        Row& bind(const QString& placeholder, const QVariant& value)
        {
            m_query.bind(placeholder + m_suffix, value);
            return *this;
        }
        template <typename T>
        Row& bind(const QString& placeholder, const std::optional<T>& value)
        {
            m_query.bind(placeholder + m_suffix, value);
            return *this;
        }

    private:
        Query& m_query;
        QString m_suffix;
    };
    static Row row(Query& query, int row) { return Row(query, row); }

private:
    QString m_rowText;
};

} // namespace pelmora::db
