#pragma once

#include "db/sqlite/MadeEntry.h"

#include <QList>
#include <QString>

namespace pelmora::db {

// The file of an SQLite database, looked at before it is opened: SQLite itself would create a new,
// empty database under any name that it is given, such as a path on a share that is not mounted.
class SqliteFile {
public:
    // True for a database in memory (":memory:" or a "mode=memory" URI), which has no file.
    static bool isInMemory(const QString& path);
    // True for a database file named by its path, neither in memory nor named by a URI ("file:..."):
    // the files beside it are named after that path.
    static bool isNamedFile(const QString& path);
    // The path of a named file as SQLite finds the files beside it: absolute, every symbolic link
    // and ".." on the way resolved as the kernel resolves them (KernelPath; of a file still to be
    // made, the real path of what exists and the names below it). Other names as they are. Throws
    // DbError where the path cannot be resolved or held as text.
    static QString realPath(const QString& path);
    // One line saying why the path is not an existing database file (missing, a folder, empty),
    // or empty when it is one or when it cannot be looked at (the opening says why). initCommand:
    // the command that creates it, as the user named the database ("pelmora --db sqlite:x.db
    // --init-db").
    static QString problem(const QString& path, const QString& initCommand);
    // One line saying that the named file at the real path is no SQLite database, which the
    // program never makes its files beside: not a regular file (a FIFO, a device, a folder), or
    // one whose first bytes are not SQLite's. Empty where it is a database, is empty (--init-db
    // makes the schema in it) or missing, or cannot be opened (the opening says why).
    static QString notADatabase(const QString& realPath);
    // One line saying that the file at the real path has another name than the path, a hard link
    // or a mount of it elsewhere, and what to do; empty when it has one name. SQLite and the
    // writers' queue keep their files beside the name that they are given, so clients that open
    // one file under two names keep two write-ahead logs of it, and lose saves. Of a hard link it
    // says which name is in use, as the search that it gives lists it (through the mount that
    // shows the most of the file system, where the path is reached through a bind mount of its
    // folder), and the search lists each name once, never one entry again as another mount of the
    // file system shows it: an administrator who keeps the name in use and removes the others
    // keeps the database.
    static QString secondName(const QString& realPath);
    // One line saying why the program cannot use the named file's path whole, which it refuses
    // before anything is made: the path names a folder (it ends in '/', or its last name is "." or
    // ".."); it cannot be resolved (KernelPath: another user's symbolic link on the way, a link to
    // nothing, ...); a folder still to be made on it, or a file beside the database (the longest:
    // the writers' queue while it is made), would have a name longer than the file system allows
    // (NAME_MAX); or its real path is longer than SQLite opens (its mxPathname, less the
    // "-journal" that it adds for the rollback journal). Empty where it may be used.
    static QString unusablePath(const QString& path);

    // Creates the folders leading to the file, where the kernel resolves its path, and the empty
    // file itself, readable by their owner only: the database holds the password hashes. What
    // exists already is left as it is. Returns what it made, the outermost first: the folders and
    // the file, none where the file was there (or another client made it meanwhile). Throws
    // DbError when a folder or the file cannot be created (what it made removed again), and,
    // before anything is made, where the path cannot be resolved or held as text.
    static QList<MadeEntry> createOwnerOnly(const QString& path);
    // Removes what was made for a database, the last made first, each only where its name still
    // holds it.
    static void removeMade(const QList<MadeEntry>& made);
};

} // namespace pelmora::db
