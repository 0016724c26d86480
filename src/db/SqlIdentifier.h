#pragma once

#include <QString>

namespace pelmora::db {

// The name itself when it is a plain SQL name, optionally with a table alias ("code",
// "s.entry_date"); anything else throws std::invalid_argument. Table and column names that a
// statement is built from come from the program's own code; this keeps a wrong one from ever
// becoming part of the SQL.
const QString& checkedIdentifier(const QString& name);

} // namespace pelmora::db
