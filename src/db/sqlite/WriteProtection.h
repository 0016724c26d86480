#pragma once

#include <QString>
#include <QStringList>

namespace pelmora::db {

class SideFileRefusal;

// What keeps the files of an SQLite database from being written whatever their owners and modes,
// the superuser's too: the file system that holds them mounted read-only, or a file or the folder
// immutable or append-only (chattr +i, chattr +a). No chmod mends it: an administrator mounts the
// file system read-write, or takes the attribute off.
class WriteProtection {
public:
    // Names in the refusal what so keeps the files (the database file and the files beside it, those
    // that exist) and the folder that holds them, with the commands that change it: a remount
    // read-write; a loop device that its mount set up read-only (mount -o loop,ro), mounted again
    // from its file; chattr. Where no command of the program's changes it (another device that may
    // not be written), the refusal says so naming the mount and its options, and gives none. A
    // command that changes the folder is given only where noFolderCommand is empty, else the
    // refusal gives none, for that reason.
    static void addTo(SideFileRefusal& refusal, const QStringList& files, const QString& folder,
                      const QString& noFolderCommand);
};

} // namespace pelmora::db
