#include "reporting/FetchedRows.h"

#include <QDataStream>
#include <QIODevice>

namespace pelmora::reporting {

void FetchedRows::append(const QVariantList& row)
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out << row;
    m_spool.append(record);
    ++m_count;
}

bool FetchedRows::Reader::next(QVariantList& row)
{
    if (m_at >= m_rows.m_spool.end())
        return false;
    QDataStream in(m_rows.m_spool.read(m_at, &m_at));
    in >> row;
    return true;
}

} // namespace pelmora::reporting
