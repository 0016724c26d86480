#pragma once

#include "reporting/SpoolFile.h"

#include <QVariantList>
#include <memory>

namespace pelmora::db {
class Query;
}

namespace pelmora::reporting {

// The rows of one run of a report's query, kept in a spool (memory, then a temporary file) as they
// are read, so that a report of any length holds few of them in memory at a time. The first rows
// are handed on as the query gives them, so that the first pages do not wait for the last row;
// then the rest are read at once, and from then on their number is known (the progress of the
// layout). The rest are also read at once before another statement runs on the connection (a
// picture, a subreport): PostgreSQL would otherwise hold them in memory.
class FetchedRows {
public:
    // Rows handed on as they are read, before the rest are read at once.
    static constexpr qint64 kRowsAsRead = 500;

    // Reads the rows of an executed query, of columnCount columns.
    FetchedRows(const QString& reportName, std::unique_ptr<db::Query> query, int columnCount);
    ~FetchedRows();
    FetchedRows(FetchedRows&&) noexcept;
    FetchedRows& operator=(FetchedRows&&) noexcept;

    // Reads the rows not read yet. Throws db::DbError.
    void readRest();
    // Every row is read.
    bool isComplete() const { return !m_query; }
    // The rows read so far (all of them once isComplete()).
    qint64 count() const { return m_count; }

    // Reads the rows in their order.
    class Reader {
    public:
        explicit Reader(FetchedRows& rows) : m_rows(rows) {}
        // The next row into row; false after the last. Throws db::DbError.
        bool next(QVariantList& row);

    private:
        FetchedRows& m_rows;
        qint64 m_at = 0;
    };

private:
    // Reads one more row into the spool; false after the last.
    bool readRow();

    SpoolFile m_spool;
    std::unique_ptr<db::Query> m_query; // while rows are left to read
    int m_columnCount;
    qint64 m_count = 0;
    QVariantList m_row;
};

} // namespace pelmora::reporting
