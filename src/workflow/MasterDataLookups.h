#pragma once

#include <QString>

namespace pelmora::db {
class Database;
}

namespace pelmora::workflow {

// Makes every active commodity whose expiration date has passed (by the server's clock) inactive,
// in one statement. Returns the number of commodities it made inactive.
qint64 ExpireCommodities(db::Database& db);

// The name of a staff member, exactly as stored, or "-" when there is no such member or the
// name is NULL.
QString StaffName(db::Database& db, qint64 staffId);

} // namespace pelmora::workflow
