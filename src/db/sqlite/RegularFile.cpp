/*
 * Opens a file and then checks the open descriptor, not the name, so that what was checked is what
 * the caller gets.
 */
#include "db/sqlite/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelmora::db {

namespace {

enum class Names { Any, One };

int openFile(const char* path, int flags, mode_t mode, Names names)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO with no other end; O_NOFOLLOW makes it fail
    // where the last name is a symbolic link.
    const int file = ::open(path, flags | O_NOFOLLOW | O_NONBLOCK, mode);
    if (file < 0)
        return -1;
    struct stat status = {};
    int error = fstat(file, &status) == 0 ? 0 : errno;
    if (error == 0 && !S_ISREG(status.st_mode))
        error = ENXIO;
    else if (error == 0 && names == Names::One && status.st_nlink > 1)
        error = EMLINK;
    if (error != 0) {
        ::close(file);
        // Set after close, which may change errno itself.
        errno = error;
        return -1;
    }
    // A regular file's reads and writes never wait whatever the flag; the file is handed on as asked.
    if (!(flags & O_NONBLOCK))
        fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK);
    return file;
}

} // namespace

int openRegularFile(const char* path, int flags, mode_t mode)
{
    return openFile(path, flags, mode, Names::Any);
}

int openSideFile(const char* path, int flags, mode_t mode)
{
    return openFile(path, flags, mode, Names::One);
}

} // namespace pelmora::db
