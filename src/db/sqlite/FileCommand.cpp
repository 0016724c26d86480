/*
 * Builds one find command as text from a path, its status and a list of changes.
 */
#include "db/sqlite/FileCommand.h"

#include "db/ShellWord.h"

namespace pelmora::db {

QString commandChanging(const QString& path, const struct stat& status, const QStringList& changes)
{
    const QString test = S_ISDIR(status.st_mode) ? QStringLiteral("-type d") : QStringLiteral("-type f -links 1");
    QString command = QStringLiteral("find -P %1 -maxdepth 0 %2").arg(shellWord(path), test);
    // find takes "{} +" as true, so the next change runs even where one failed.
    for (const QString& change : changes)
        command += QStringLiteral(" -exec %1 {} +").arg(change);
    return command;
}

} // namespace pelmora::db
