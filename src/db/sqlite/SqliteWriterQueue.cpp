#include "db/sqlite/SqliteWriterQueue.h"

#include "db/DbError.h"
#include "db/FileOwners.h"
#include "db/sqlite/RegularFile.h"
#include "db/sqlite/SqliteFile.h"
#include "db/sqlite/SqliteSideFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace pelmora::db {

namespace {

// The file's first bytes hold the number of the next place, under the lock of byte 0; the lock of
// byte kPlaces + n % kPlaces is held by the writer at place n.
constexpr off_t kPlaces = 1 << 20;

// Locks (F_WRLCK) or frees (F_UNLCK) one byte of the queue file for this open file, so that the
// connections of one process queue like those of different processes, without waiting: false
// (errno set) where another open file holds it (EAGAIN, EACCES) or it cannot be locked.
bool lockByte(int file, off_t byte, short type)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    int result = 0;
    do {
        result = fcntl(file, F_OFD_SETLK, &lock);
    } while (result == -1 && errno == EINTR);
    return result == 0;
}

// Whether a lock was refused because another open file holds the byte.
bool heldByAnother(int error)
{
    return error == EAGAIN || error == EACCES;
}

off_t byteOfPlace(quint64 place)
{
    return kPlaces + off_t(place % kPlaces);
}

// How many places before its own a writer looks at: far more writers than ever wait at once, far
// fewer than the places.
constexpr quint64 kEarlierPlaces = 1 << 16;

// Whether no other open file holds a lock on any of length bytes from byte (none when length is 0).
bool bytesFree(int file, off_t byte, off_t length)
{
    if (length <= 0)
        return true;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = length;
    int result = 0;
    do {
        result = fcntl(file, F_OFD_GETLK, &lock);
    } while (result == -1 && errno == EINTR);
    // A file system that cannot tell lets the writer go on, as one without the queue would.
    return result != 0 || lock.l_type == F_UNLCK;
}

// The next place's number, counted on; nothing when the file cannot be read or written.
std::optional<quint64> takeNumber(int file)
{
    quint64 next = 0;
    const ssize_t read = pread(file, &next, sizeof next, 0);
    if (read < 0)
        return std::nullopt;
    if (read != sizeof next)
        next = 0;
    const quint64 after = next + 1;
    if (pwrite(file, &after, sizeof after, 0) != sizeof after)
        return std::nullopt;
    return next;
}

// A pause between looks at the place before: short, so that the lock passes on at once, and
// uneven, so that the looks of many writers do not fall together.
void pause()
{
    std::this_thread::sleep_for(std::chrono::microseconds(250 + QRandomGenerator::global()->bounded(750)));
}

// The queue file's rights: the database file's mode whatever the umask, as SQLite's own "-wal" and
// "-shm" take (never without the owner's right to write), and its group and (as the superuser) its
// owner as far as this process may give them. A file that SQLite has not made yet is the owner's
// alone.
class QueueFileRights {
public:
    explicit QueueFileRights(const QString& database) : m_database(statusOf(database))
    {
        m_mode = (m_database ? m_database->st_mode & 0777 : 0600) | S_IRUSR | S_IWUSR;
    }

    mode_t mode() const { return m_mode; }

    void giveTo(int file) const
    {
        fchmod(file, m_mode);
        if (m_database) {
            // Refused to a user outside the database's group, whose file keeps her own group.
            [[maybe_unused]] const bool owned =
                fchown(file, geteuid() == 0 ? m_database->st_uid : uid_t(-1), m_database->st_gid) == 0;
        }
    }

private:
    std::optional<struct stat> m_database;
    mode_t m_mode = 0600;
};

// Opens the queue file that a client made before, as a regular file of one name only: another
// user who may write the folder could have put anything under its name. -1 with errno set.
int openExistingQueueFile(const QByteArray& queue)
{
    return openSideFile(queue.constData(), O_RDWR | O_CLOEXEC);
}

// Makes the queue file under its name at once, for a file system that cannot rename a file without
// replacing another (some network shares, FUSE drivers): a client of another user may then open
// it in the moment before it has its rights. The open file, or -1 with errno set; made says
// whether this client made it.
int createQueueFileInPlace(const QByteArray& queue, const QueueFileRights& rights, bool& made)
{
    const int file = ::open(queue.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, rights.mode());
    if (file >= 0) {
        rights.giveTo(file);
        made = true;
        return file;
    }
    return errno == EEXIST ? openExistingQueueFile(queue) : -1;
}

// Whether renameat2() failed because the file system (or the kernel) cannot rename without
// replacing.
bool cannotRenameWithoutReplacing(int error)
{
    return error == EINVAL || error == ENOSYS;
}

// Makes the queue file under a name of its own, gives it its rights, and only then moves it to the
// queue's name, where none stands yet: a client of another user that opened it before it had them
// would be refused. The file has one name at every moment (a hard link would give it two for a
// while, which a client opening it then refuses). Where another client put its own there first,
// opens that one. The open file, or -1 with errno set; made says whether this client made it.
int createQueueFile(const QString& database, const QByteArray& queue, bool& made)
{
    const QueueFileRights rights(database);
    QByteArray draft = QFile::encodeName(SqliteSideFiles::queueDraftOf(database));
    const int file = mkostemp(draft.data(), O_CLOEXEC);
    if (file < 0)
        return -1;
    rights.giveTo(file);
    if (renameat2(AT_FDCWD, draft.constData(), AT_FDCWD, queue.constData(), RENAME_NOREPLACE) == 0) {
        made = true;
        return file;
    }
    const int error = errno;
    unlink(draft.constData());
    ::close(file);
    if (cannotRenameWithoutReplacing(error))
        return createQueueFileInPlace(queue, rights, made);
    if (error != EEXIST) {
        errno = error;
        return -1;
    }
    return openExistingQueueFile(queue);
}

} // namespace

SqliteWriterQueue::~SqliteWriterQueue()
{
    close();
}

void SqliteWriterQueue::open(const QString& databasePath)
{
    close();
    m_made.reset();
    if (!SqliteFile::isNamedFile(databasePath))
        return;
    const QString queuePath = SqliteSideFiles::queueOf(databasePath);
    const QByteArray queue = QFile::encodeName(queuePath);
    int file = openExistingQueueFile(queue);
    bool made = false;
    if (file < 0 && errno == ENOENT)
        file = createQueueFile(databasePath, queue, made);
    if (file < 0)
        throw DbError(QStringLiteral("open the writers' queue"), SqliteSideFiles::refusal(queuePath, errno));
    m_file = file;
    m_made = made ? MadeEntry::of(queue, file) : std::nullopt;
}

void SqliteWriterQueue::close()
{
    leave();
    if (m_file >= 0)
        ::close(std::exchange(m_file, -1));
}

bool SqliteWriterQueue::waitForTurn(int limitMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!turnCame()) {
        if (waited.elapsed() >= limitMs)
            return false;
        pause();
    }
    return true;
}

bool SqliteWriterQueue::ask()
{
    if (m_file < 0 || m_asking || m_place)
        return false;
    m_asking = true;
    return true;
}

void SqliteWriterQueue::takePlace()
{
    if (!lockByte(m_file, 0, F_WRLCK)) {
        // Another writer takes a place meanwhile; a file that cannot be locked has no queue.
        m_asking = heldByAnother(errno);
        return;
    }
    m_asking = false;
    m_place = takeNumber(m_file);
    if (m_place && !lockByte(m_file, byteOfPlace(*m_place), F_WRLCK))
        m_place.reset();
    lockByte(m_file, 0, F_UNLCK);
}

bool SqliteWriterQueue::turnCame()
{
    if (m_asking)
        takePlace();
    if (m_asking)
        return false;
    if (!m_place)
        return true;
    // Every place before is free once its writer has left (or gave up, or its process ended): a
    // writer that gave up does not let the one after it pass the writers still before it.
    const quint64 first = *m_place >= kEarlierPlaces ? *m_place - kEarlierPlaces : 0;
    const off_t from = byteOfPlace(first);
    const off_t to = byteOfPlace(*m_place); // the own place, not included
    if (from <= to)
        return bytesFree(m_file, from, to - from);
    return bytesFree(m_file, from, 2 * kPlaces - from) && bytesFree(m_file, kPlaces, to - kPlaces);
}

void SqliteWriterQueue::leave()
{
    if (m_place && m_file >= 0)
        lockByte(m_file, byteOfPlace(*m_place), F_UNLCK);
    m_place.reset();
    m_asking = false;
}

} // namespace pelmora::db
