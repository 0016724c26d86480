#pragma once

#include <QString>

namespace pelmora::db {
class Database;
}

namespace pelmora::workflow {

// Sets a staff member's password: stored as an Argon2id hash, found by the staff code as the
// login finds it (blanks around it removed, letter case ignored).
class StaffPassword {
public:
    enum class Outcome { Set, EmptyPassword, UnknownCode, AmbiguousCode, NotStored };

    // The password is taken as the login takes it, without blanks around it; it must not be
    // empty. The placeholder staff row is never a login. Set only where the row holds the new hash
    // once written: where the database kept the row as it was (a trigger that ignores or undoes
    // the change), NotStored, and nothing is written.
    static Outcome set(db::Database& db, const QString& staffCode, const QString& password);
    // True when a staff member has this code.
    static bool exists(db::Database& db, const QString& staffCode);
    // True when the staff member with this code has a password to log in with.
    static bool isSet(db::Database& db, const QString& staffCode);
};

} // namespace pelmora::workflow
