#pragma once

#include <QString>

namespace pelmora::db {
class Database;
}

namespace pelmora::workflow {

// The database says which program versions may work on it: row 1 of company_version with an
// empty version or exactly this program's version date. No row, NULL or another version stops
// the program.
class VersionGate {
public:
    static bool passes(db::Database& db, const QString& programVersion);
    static QString refusalText() { return QStringLiteral("Please update program...   "); }
};

} // namespace pelmora::workflow
