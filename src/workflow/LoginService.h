#pragma once

#include "common/Roles.h"

#include <QString>
#include <optional>

namespace pelmora::common {
struct AppState;
}

namespace pelmora::db {
class Database;
}

namespace pelmora::workflow {

// The staff row of a user who gave the right code and password.
struct StaffLogin {
    qint64 id = 0;
    QString name;
    QString sectionName;
    std::optional<qint64> sectionId;
    bool active = false;
    bool teamLeader = false;
    bool sectionManager = false;
    bool labManager = false;
    bool japanManager = false;
    bool extracts = false;
    common::Role role;
};

// Checks a user's code and password against the staff table. The password is verified against the
// stored Argon2id hash; a row that still holds a plain-text password is accepted once and its
// password rewritten as a hash.
class LoginService {
public:
    // The row of the user with this code (blanks around it removed, letter case ignored) whose
    // password matches (blanks around it removed), or nothing. An empty password, or a row
    // without a stored password, never matches. Every refusal spends the time of one hash
    // verification, so that known codes cannot be told from unknown ones by timing.
    static std::optional<StaffLogin> findUser(db::Database& db, const QString& userName, const QString& password);

    // Sets the session of a logged-in user: ids, names, role and flags.
    static void startSession(common::AppState& state, const StaffLogin& user);
    // Every press of OK begins with the manager flags at "N".
    static void resetManagerFlags(common::AppState& state);
};

} // namespace pelmora::workflow
