#pragma once

#include <QString>
#include <QStringList>

namespace pelmora::db {

// What keeps the files of an SQLite database from being written whatever their owners and modes,
// the superuser's too: the file system that holds them mounted read-only, or a file or the folder
// immutable or append-only (chattr +i, chattr +a). No chmod mends it: an administrator mounts the
// file system read-write, or takes the attribute off.
class WriteProtection {
public:
    // The refusal of the files (the database file and the files beside it, those that exist) and
    // the folder that holds them, naming what keeps them and the commands that change it; empty
    // where nothing so keeps them.
    static QString refusal(const QStringList& files, const QString& folder);
};

} // namespace pelmora::db
