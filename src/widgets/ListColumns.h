#pragma once

#include "widgets/ListSortKey.h"

#include <QList>
#include <QVariant>
#include <vector>

namespace pelmora::db {
class Query;
}

namespace pelmora::widgets {

// The rows of a list read from a query, kept column by column: a column keeps each of its values
// once and every row the place of its value among them. The job, customer and sample data that
// every line of a job repeats, and the codes, names, statuses and units that repeat over the whole
// list, are then one copy each rather than one per cell, and a row costs a few bytes a column.
//
// Values are read as their column's sort type reads them: a date or time stored as text (SQLite)
// becomes a QDate or QDateTime, read once for each text of its column; a NULL is an invalid
// QVariant; anything else is kept as the driver gives it.
class ListColumns {
public:
    // Empties the list and sets the columns of a row; the memory stays for the next rows.
    void reset(qsizetype width);
    // Appends the rest of an executed query's rows, a value of result column i read as types[i]
    // reads it. When reading the rows fails, the rows read before this call stay and the error
    // passes on.
    void append(db::Query& query, const QList<ListSortType>& types);

    int rows() const { return m_rows; }
    const QVariant& at(int row, qsizetype column) const
    {
        const Column& values = m_columns[std::size_t(column)];
        return values.distinct[values.rows[std::size_t(row)]];
    }

private:
    struct Column {
        std::vector<QVariant> distinct; // the column's values, the first an invalid one (NULL)
        std::vector<quint32> rows;      // per row, its value's place in distinct
    };
    void truncate(int rows);

    std::vector<Column> m_columns;
    int m_rows = 0;
};

} // namespace pelmora::widgets
