#pragma once

#include <QString>

namespace pelmora::db {

// The files of an SQLite database that every user of it must be able to use: the database file,
// the files that its clients make beside it (SQLite's write-ahead log "-wal" and its index "-shm",
// the writers' queue "-writers"), and the folder they are made in. Whichever client comes first
// makes the files beside the database; when several users of one computer share it, each of them
// must be able to read and write every one. SQLite gives its files the database file's mode, but
// its owner and group only when it runs as the superuser: a user's file gets her own group, unless
// the folder's setgid bit gives it the folder's. SQLite opens a file that it may read but not write
// read-only, and every save then fails: so the files are checked at every opening.
class SqliteSideFiles {
public:
    // The writers' queue of the database.
    static QString queueOf(const QString& databasePath);
    // The name that the writers' queue is made under before it takes its own (mkostemp's
    // template, its Xs replaced): the longest name of a file beside the database.
    static QString queueDraftOf(const QString& databasePath);

    // What of the database at databasePath (its real path: SQLite makes the files beside the real
    // file) this process may not use, every cause at once: a folder on the way that it may not
    // enter; a symbolic link, a FIFO, a device or a folder where a file of the database belongs,
    // or beside the database a file of several names (a hard link), each looked at without
    // following a link, which no client opens, named as what it is, with no command; a file
    // system mounted read-only, or a file or the folder immutable or append-only
    // (WriteProtection: the one cause where the mode would let this process write); the database
    // file or a side file (SQLite's rollback journal "-journal" too, where a client left one) that
    // it may not read and write, or a database file that its owner may not write (the side files
    // would be made so); the folder, where it may not make the side files that are missing. Names
    // each with its owner, group and mode and what this process lacks (SideFileRefusal), then the
    // shell commands that mend it all in one round and who may run them: the owner's rights, the
    // sharing of the files through the folder's group (GroupSharing), a remount, a chattr, each
    // that changes a file or the folder acting on nothing else when it runs (commandChanging). It
    // gives them only where they act on the database's own files and on a folder that holds
    // nothing but them, through an ordinary group, under names that a message shows as they are
    // (SideFileRefusal), and where they work: else it says why none is given and what an
    // administrator must do. Its parts on lines of their own, which the log joins into one; empty
    // when this process may use them all.
    static QString problem(const QString& databasePath);

    // A side file that could not be opened for a reason of its own (an errno), in the same words.
    static QString refusal(const QString& file, int error);
};

} // namespace pelmora::db
