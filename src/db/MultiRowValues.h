#pragma once

#include "db/Query.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::db {

// The VALUES list of a statement that writes many rows at once: the row's text repeated once per
// row, its named placeholders written as positional markers ("?"), and each row's values bound by
// the row's number and the placeholder's name. (SQLite looks every named placeholder up among the
// names before it while it prepares a statement, so a statement of thousands of named values takes
// seconds to prepare; positional markers take no lookup.)
//
//     const MultiRowValues values(QStringLiteral("(:line, CAST(:mark AS integer))"));
//     Query insert(db, "INSERT INTO iso_sample (sample_regis_group_id, iso_master_id) VALUES " + values.text(rows.size()));
//     for (int row = 0; row < rows.size(); ++row)
//         values.row(insert, row).bind(":line", rows[row].line).bind(":mark", rows[row].mark);
//     insert.exec();
//
// The statement holds no other bound value. rowsPerStatement() keeps a statement within the bound
// values that both engines take.
class MultiRowValues {
public:
    explicit MultiRowValues(const QString& rowText);

    // The rows of one statement for rows of valuesPerRow values: at least one.
    static int rowsPerStatement(int valuesPerRow);

    // "(?, ...), (?, ...), ..." for the given number of rows.
    QString text(int rows) const;

    // Binds the values of one row of a statement built from text().
    class Row {
    public:
        // Binds every place of the row where the placeholder stands; throws DbError for a name the
        // row does not have.
        Row& bind(const QString& placeholder, const QVariant& value);
        template <typename T>
        Row& bind(const QString& placeholder, const std::optional<T>& value)
        {
            return bind(placeholder, value ? QVariant::fromValue(*value) : QVariant());
        }

    private:
        friend class MultiRowValues;
        Row(const MultiRowValues& values, Query& query, int row) : m_values(values), m_query(query), m_row(row) {}

        const MultiRowValues& m_values;
        Query& m_query;
        int m_row;
    };
    Row row(Query& query, int row) const { return Row(*this, query, row); }

private:
    QString m_rowText;          // the row with its placeholders as "?"
    QStringList m_placeholders; // the row's placeholders in the order they stand
};

} // namespace pelmora::db
