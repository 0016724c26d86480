#include "db/sqlite/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelmora::db {

int openRegularFile(const char* path, int flags, mode_t mode)
{
    const int file = ::open(path, flags | O_NOFOLLOW | O_NONBLOCK, mode);
    if (file < 0)
        return -1;
    struct stat status = {};
    const bool looked = fstat(file, &status) == 0;
    if (!looked || !S_ISREG(status.st_mode)) {
        const int error = looked ? ENXIO : errno;
        ::close(file);
        errno = error;
        return -1;
    }
    // A regular file's reads and writes never wait whatever the flag; the file is handed on as asked.
    if (!(flags & O_NONBLOCK))
        fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK);
    return file;
}

} // namespace pelmora::db
