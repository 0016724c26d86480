#pragma once

#include "reporting/SpoolFile.h"

#include <QVariantList>

namespace pelmora::reporting {

// The rows of one run of a report's query, read whole before any band is laid out and kept in a
// spool (memory, then a temporary file), so that a report of any length holds few of them in
// memory at a time.
class FetchedRows {
public:
    explicit FetchedRows(const QString& reportName) : m_spool(reportName) {}

    void append(const QVariantList& row);
    qint64 count() const { return m_count; }

    // Reads the rows in their order.
    class Reader {
    public:
        explicit Reader(const FetchedRows& rows) : m_rows(rows) {}
        // The next row into row; false after the last.
        bool next(QVariantList& row);

    private:
        const FetchedRows& m_rows;
        qint64 m_at = 0;
    };

private:
    SpoolFile m_spool;
    qint64 m_count = 0;
};

} // namespace pelmora::reporting
