#pragma once

#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

// A stored job as the registration window finds it: by its kind and batch number together.
namespace pelmora::registration {

// The id of the stored job of that kind ("L" or "I") and batch number, if there is one.
std::optional<qint64> StoredJobId(db::Database& db, const QString& regisFlag, const QString& batchNo);

// Works the stored job's status out again from its stored lines (UpdateJobStatus), in one
// transaction, when a job of that kind and batch number is stored; otherwise writes nothing. Run when the user leaves a
// job without saving it, so that the stored status follows whatever was written to its lines directly.
void RollUpStoredJobStatus(db::Database& db, const QString& regisFlag, const QString& batchNo);

} // namespace pelmora::registration
