#pragma once

#include "db/sqlite/MadeEntry.h"

#include <QString>
#include <optional>

namespace pelmora::db {

// The writers of one SQLite file, across the connections of every process on the machine, take
// the write lock in the order in which they asked for it.
//
// SQLite grants its write lock to whichever waiting connection happens to try at the moment it is
// freed, and its own wait sleeps the longer between tries the longer a writer has waited (up to
// 100 ms): under many writers the longest waiters lose most often, and a writer that has just
// committed takes the lock again at once, so that some writers wait the whole lock wait and fail
// with "database is locked" while the others save. In the queue each writer waits only for the
// writers before it.
//
// The queue is a file beside the database ("<database>-writers"), holding the number of the next
// place; a writer holds a lock on the byte of its place from taking it until it leaves, and waits
// until the bytes of the places before it are free. Locks of a process that ends are freed with it, so a
// client that dies never blocks the queue. A place is taken under the lock of the file's first
// byte, asked for without waiting: whoever holds that byte for long (another user's process) makes
// the writers wait as a place before theirs does, within their wait's limit, never without end. A
// database in memory has no file: its writers wait for the write lock as SQLite lets them.
class SqliteWriterQueue {
public:
    SqliteWriterQueue() = default;
    ~SqliteWriterQueue();
    SqliteWriterQueue(const SqliteWriterQueue&) = delete;
    SqliteWriterQueue& operator=(const SqliteWriterQueue&) = delete;

    // Opens the queue of the database file at databasePath (its real path), creating the queue
    // file with the database file's mode, never without its owner's right to write (and its owner
    // and group, where the process may give them), whole before it takes its name, so that no other
    // client finds it at another mode (on a file system that cannot rename without replacing: made
    // under its name and given them at once); none for a database in memory. Throws DbError,
    // naming the file, when the file cannot be opened for writing, or is no regular file of one
    // name (a symbolic link, a FIFO, a device or a hard link that another user put under its name:
    // openSideFile): a client that cannot queue must not write past the queue.
    void open(const QString& databasePath);
    void close();
    // The queue file where the last open() made it, also once it is closed.
    const std::optional<MadeEntry>& made() const { return m_made; }

    // Asks for the next place, which turnCame() takes once no other writer is taking one: false
    // without a queue, or while this writer has asked already.
    bool ask();
    // Whether this writer has its place and every writer before it has left (true where it has
    // not asked, or where the file cannot be locked: it then writes as one without the queue),
    // asked once (for a wait of the caller's) or until it is so, at most limitMs.
    bool turnCame();
    bool waitForTurn(int limitMs);
    // Leaves the place, or the asking for one: the writer after it goes on. Nothing when it has
    // neither.
    void leave();

private:
    // Takes the next place where no other writer is taking one.
    void takePlace();

    int m_file = -1;
    std::optional<MadeEntry> m_made;
    bool m_asking = false; // asked, no place taken yet
    std::optional<quint64> m_place;
};

} // namespace pelmora::db
