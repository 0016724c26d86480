#pragma once

#include <QString>

namespace pelmora::db {

// SQLite's unix file layer makes its system calls through a table of its own, which a program may
// change (xSetSystemCall, documented for that): the program replaces a few of them, the record
// locks and the closing of files (SqliteOpenFileLocks) and the opening of the files beside a
// database (SqliteSideFileOpening).
using SqliteSystemCall = void (*)();

// Puts the replacement in the place of SQLite's call of that name, and returns the call that stood
// there (the system's), which the replacement passes its work on to. Throws DbError, naming what
// the program needs the call for ("keep its file locks"), where the SQLite library does not let it
// be replaced.
SqliteSystemCall replaceSqliteSystemCall(const char* name, SqliteSystemCall replacement, const QString& purpose);

} // namespace pelmora::db
