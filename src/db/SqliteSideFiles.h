#pragma once

#include <QString>

namespace pelmora::db {

// The files that the clients of an SQLite database make beside it: SQLite's write-ahead log
// ("-wal") and its index ("-shm"), and the writers' queue ("-writers"). Whichever client comes
// first makes them; when several users of one computer share the database, each of them must be
// able to read and write every one of them. SQLite gives its files the database file's mode, but
// its owner and group only when it runs as the superuser: a user's file gets her own group, unless
// the folder's setgid bit gives it the folder's.
class SqliteSideFiles {
public:
    // The writers' queue of the database.
    static QString queueOf(const QString& databasePath);

    // One line naming the side files that this process cannot read and write (or the folder that
    // it cannot make them in), each with its owner, group and mode, and saying what to change so
    // that every user of the database may use them; empty when it may use them all.
    static QString problem(const QString& databasePath);

    // The same line for a side file that could not be opened, with the reason (an errno).
    static QString refusal(const QString& databasePath, const QString& file, int error);
};

} // namespace pelmora::db
