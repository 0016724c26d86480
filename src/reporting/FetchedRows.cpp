/*
 * Copies query rows one at a time into the spool as serialized records. Each Reader replays them
 * from its own position and pulls more from the query only on reaching the spool's end.
 */
#include "reporting/FetchedRows.h"

#include "db/Query.h"

#include <QDataStream>
#include <QIODevice>

namespace pelmora::reporting {

FetchedRows::FetchedRows(const QString& reportName, std::unique_ptr<db::Query> query, int columnCount)
    : m_spool(reportName), m_query(std::move(query)), m_columnCount(columnCount)
{
    m_row.reserve(columnCount);
}

FetchedRows::~FetchedRows() = default;
FetchedRows::FetchedRows(FetchedRows&&) noexcept = default;
FetchedRows& FetchedRows::operator=(FetchedRows&&) noexcept = default;

bool FetchedRows::readRow()
{
    if (!m_query)
        return false;
    if (!m_query->next()) {
        // Dropping the query is what makes isComplete() true; later calls stop at the check above.
        m_query.reset();
        return false;
    }
    m_row.clear();
    for (int i = 0; i < m_columnCount; ++i)
        m_row << m_query->value(i);
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out << m_row;
    m_spool.append(record);
    ++m_count;
    return true;
}

void FetchedRows::readRest()
{
    while (readRow()) {}
}

bool FetchedRows::Reader::next(QVariantList& row)
{
    if (m_at >= m_rows.m_spool.end()) {
        // With 499 rows spooled one more is read; with 500, all that remain.
        if (m_rows.m_count >= kRowsAsRead)
            m_rows.readRest();
        else
            m_rows.readRow();
        if (m_at >= m_rows.m_spool.end())
            return false;
    }
    QDataStream in(m_rows.m_spool.read(m_at, &m_at));
    in >> row;
    return true;
}

} // namespace pelmora::reporting
