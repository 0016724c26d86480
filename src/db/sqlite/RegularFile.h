#pragma once

#include <sys/types.h>

namespace pelmora::db {

// Opens a file of a database (the database file, a file beside it) by its name, which another
// user who may write the folder could have made something else: never through a symbolic link in
// its last part (O_NOFOLLOW), never waiting (O_NONBLOCK: a FIFO's opening for reading would wait
// for a writer), and kept only where the open file is a regular file, as fstat tells of it; a look
// at the name before the opening could be answered by another file than the one opened. The flags
// and mode as open() takes them. The descriptor, or -1 with errno set: ELOOP for a symbolic link,
// ENXIO for a FIFO, a device, a socket or a folder opened for reading.
int openRegularFile(const char* path, int flags, mode_t mode = 0);

} // namespace pelmora::db
