#pragma once

#include <QByteArray>
#include <optional>
#include <sys/types.h>

namespace pelmora::db {

// A file or folder that the program made for a database, known by its path and by which it is
// (its device and inode), so that where the work that it was made for fails, it is removed again
// only where its name still holds it: never a file or folder that someone else put there since.
struct MadeEntry {
    QByteArray path;
    dev_t device = 0;
    ino_t inode = 0;

    // The entry at path as it stands now, just made (by its open descriptor where one is given, else
    // by its name); nothing where it cannot be looked at.
    static std::optional<MadeEntry> of(const QByteArray& path, int descriptor = -1);
    // Removes it where its name still holds it: a folder only where it is empty.
    void remove() const;
};

} // namespace pelmora::db
