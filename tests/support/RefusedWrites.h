#pragma once

#include "db/Database.h"

#include <QString>

namespace pelmora::test {

// Makes every statement of the kind ("INSERT", "DELETE", "UPDATE") on the table fail, as a broken
// write would; dropRefusal takes it away again.
void refuseWrites(db::Database& db, const QString& kind, const QString& table);
void dropRefusal(db::Database& db, const QString& table);

} // namespace pelmora::test
