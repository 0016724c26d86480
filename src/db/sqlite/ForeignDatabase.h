#pragma once

#include <QString>

struct sqlite3;

namespace pelmora::db {

// An SQLite database that holds tables (or any other schema object) but not this program's ledger
// of its migrations, with the first script listed, is another program's: the program neither
// opens it as its own nor changes it. Its migrations would write their tables into it, and its
// opening would switch it to write-ahead logging and make the writers' queue beside it.

// One line saying that the database file at the real path is another program's, read as the file
// stands, before any connection of the program holds it and without any lock (SQLite opens it as
// immutable): no file is made beside it, and no lock is taken that the guard of the program's own
// connections to it would have to reckon with (SqliteOpenFileLocks). Empty where it is this
// program's, holds nothing yet, is no SQLite database (SqliteFile::notADatabase says so), or where
// the file alone does not tell: it cannot be read so, or a write-ahead log with frames lies beside
// it (the file may lag behind the log, or a checkpoint copy pages into it at that moment). The
// opened connection is then asked, under SQLite's locks (anotherProgramsConnection).
QString anotherProgramsFile(const QString& realPath);

// The same asked of the connection, just opened to the file at the real path, before it changes
// anything. Empty where it cannot tell: the statements that follow fail with their own errors.
// Where it is another program's, the connection's close is kept from writing that program's log
// into its file.
QString anotherProgramsConnection(sqlite3* connection, const QString& realPath);

} // namespace pelmora::db
