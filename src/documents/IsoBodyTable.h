#pragma once

#include "workflow/MasterTable.h"

#include <QByteArray>
#include <functional>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::documents {

// The logo chosen for the body being saved: its bytes, read when the file was chosen; nothing
// keeps the stored logo.
using PendingLogo = std::function<std::optional<QByteArray>()>;

// At most five bodies are active at a time, numbered 1 to 5 among themselves.
inline constexpr int kActiveBodySlots = 5;

// The accreditation bodies (ISO marks): name, four-character short name, specify mark, remark,
// status word "Active" / "Inactive", order number and logo. SAVE checks, numbers and writes the
// body and its logo in one transaction under the bodies' lock; an active body takes the lowest
// order number that no other active body holds, an inactive one 0. A body that an analysis item
// or a sample line carries cannot be deleted.
workflow::MasterTable isoBodyTable(PendingLogo pendingLogo);

// The lab manager may neither save nor delete bodies.
const workflow::MasterRights& isoBodyRights();

std::optional<QByteArray> storedLogo(db::Database& db, qint64 bodyId);

} // namespace pelmora::documents
