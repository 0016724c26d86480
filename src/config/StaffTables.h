#pragma once

#include "workflow/MasterTable.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::config {

// The sections of the laboratory, without the two that no one keeps here ('AD', 'N/A').
workflow::MasterTable sectionTable();
// Every section to choose for a staff member: a blank entry, then the sections by name.
workflow::MasterChoices sectionChoices(db::Database& db);

// The further sections of section managers: DELETE withdraws an assignment ('N', by whom and
// when), and the same pair can be assigned again as a new row.
workflow::MasterTable backupSectionTable();
// Every staff member of role SectionManager, active or not, by name, after a blank entry.
workflow::MasterChoices sectionManagerChoices(db::Database& db);
// The sections a manager can be given, by name, after a blank entry.
workflow::MasterChoices backupSectionChoices(db::Database& db);

// The signature picture that the staff tab holds for the member being saved, if one was chosen.
using PendingSignature = std::function<std::optional<QByteArray>()>;

// The staff accounts. Passwords are written only as hashes of the trimmed text and never read
// back: a new member needs one, an update with both password boxes blank keeps the stored hash.
// The four role flags follow from the group saved (roleFlags), whatever the caller sends.
// Every save and delete asks who may manage the account (accountChangeRefusal).
// The saved member's pending signature picture is stored in the same transaction. The search
// can leave out the system accounts (hiddenAccountCriteria).
workflow::MasterTable staffTable(PendingSignature pendingSignature);

// The codes of the system accounts, which only the administrator's search and listing show.
const QStringList& systemAccountCodes();
// Criteria a staff search adds for every user but the administrator: the system accounts are not
// listed.
workflow::MasterValues hiddenAccountCriteria();

// The stored signature picture of a member, if any.
std::optional<QByteArray> storedSignature(db::Database& db, qint64 staffId);

// The longest password, in characters.
constexpr qsizetype kMaxPasswordLength = 25;

// The largest signature picture file that is taken, in bytes.
constexpr qint64 kMaxSignatureBytes = 51200;

} // namespace pelmora::config
