#pragma once

#include <sys/types.h>

namespace pelmora::db {

// Opens a file of a database (the database file, a file beside it) by its name, which another
// user who may write the folder could have made something else: never through a symbolic link in
// its last part (O_NOFOLLOW), never waiting (O_NONBLOCK: a FIFO's opening for reading would wait
// for a writer), and kept only where the open file is a regular file, as fstat tells of it; a look
// at the name before the opening could be answered by another file than the one opened. The flags
// and mode as open() takes them (never O_TRUNC, which would change the file before it is looked
// at). The descriptor, or -1 with errno set: ELOOP for a symbolic link, ENXIO for a FIFO, a
// device, a socket or a folder opened for reading.
int openRegularFile(const char* path, int flags, mode_t mode = 0);

// Opens a file beside a database as openRegularFile does, kept only where the open file has one
// name, its name beside the database (a link count of 1; 0 where it was removed meanwhile): a hard
// link there is a file of someone else's, which a member of the database's group may link into its
// folder where she may write it, or any file of the folder's file system where the kernel lets her
// link any (fs.protected_hardlinks=0), and whatever the program wrote into it, or the owner that
// SQLite gives its files when it runs as the superuser, would land on that file. -1 with errno
// EMLINK for a file of several names.
int openSideFile(const char* path, int flags, mode_t mode = 0);

} // namespace pelmora::db
