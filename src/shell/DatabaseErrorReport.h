#pragma once

namespace pelmora::db {
class DbError;
}

namespace pelmora::shell {

// Writes the error's full text (operation, driver text, SQL) to the log and tells the user in a
// plain sentence; the driver's raw text is never shown.
void ReportDatabaseError(const db::DbError& error);

} // namespace pelmora::shell
