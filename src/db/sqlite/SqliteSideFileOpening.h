#pragma once

namespace pelmora::db {

// SQLite opens the files beside a database ("-wal", "-shm", "-journal") by their names, in a
// folder that every user of the database may write. It follows no symbolic link there, but opens
// whatever else stands under such a name: a FIFO, whose opening for reading waits for a writer
// without end, a device, into which it would write its log, or a hard link to a file of someone
// else's, which it would overwrite and, run as the superuser, give to the database's owner. From
// the first call on, SQLite opens these files as regular files of one name only (openSideFile):
// anything else fails its opening, before anything is written into it or its owner changed, and
// the database is refused naming it (SqliteSideFiles).
//
// Call before the process opens its first SQLite file (SqliteSession does); calling again does
// nothing. Throws DbError when the SQLite library does not let its file calls be replaced.
void openSqliteSideFilesAsRegularFilesOnly();

} // namespace pelmora::db
