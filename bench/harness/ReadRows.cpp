/*
 * Drains a query cell by cell, so that a timing covers fetching the data as well as executing.
 */
#include "ReadRows.h"

#include "db/Query.h"

#include <QSqlRecord>

namespace pelmora::bench {

qint64 readAll(db::Query& query)
{
    // Taken once, since record() builds a whole QSqlRecord per call.
    const int columns = query.raw().record().count();
    qint64 read = 0;
    while (query.next()) {
        for (int c = 0; c < columns; ++c)
            read += query.value(c).isValid() ? 1 : 0;
    }
    return read;
}

} // namespace pelmora::bench
