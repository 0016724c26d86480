#pragma once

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
    // or empty when it is one or when it cannot be looked at (the opening says why).
    static QString problem(const QString& path);
    // One line saying that the named file at the real path is no SQLite database, which the
    // program never makes its files beside: not a regular file (a FIFO, a device, a folder), or
    // one whose first bytes are not SQLite's. Empty where it is a database, is empty (--init-db
    // makes the schema in it) or missing, or cannot be opened (the opening says why).
    static QString notADatabase(const QString& realPath);
    // One line saying that the file at the real path has another name than the path, a hard link
    // or a mount of it elsewhere, and what to do; empty when it has one name. SQLite and the
    // writers' queue keep their files beside the name that they are given, so clients that open
    // one file under two names keep two write-ahead logs of it, and lose saves.
    static QString secondName(const QString& realPath);
    // Creates the folders leading to the file, where the kernel resolves its path, and the empty
    // file itself, readable by their owner only: the database holds the password hashes. What
    // exists already is left as it is. Throws DbError when a folder or the file cannot be created,
    // and, before anything is made, where the path cannot be resolved or held as text.
    static void createOwnerOnly(const QString& path);
};

} // namespace pelmora::db
