#pragma once

#include <QString>

namespace pelmora::db {
class Database;
}

// pelmora --set-password CODE: sets a staff member's password (the administrator's on a new
// site). On a terminal it asks twice without echo; otherwise it reads one line of standard input.
class SetPasswordCommand {
public:
    // Exit code 0 on success; 2 with one line in error otherwise (unknown code, no password, the
    // two entries differ).
    static int run(pelmora::db::Database& db, const QString& staffCode, QString* error);
};
