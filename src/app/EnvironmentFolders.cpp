/*
 * Reads five folder variables as raw bytes and reports the first that does not survive the
 * conversion to text; the order of the list decides which one is named.
 */
#include "EnvironmentFolders.h"

#include "db/LosslessText.h"

QString environmentFoldersProblem()
{
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TMPDIR"}) {
        const QByteArray folder = qgetenv(variable);
        if (!pelmora::db::losslessText(folder))
            return QStringLiteral("%1=%2 holds bytes that are not UTF-8 (shown as \\xNN): the program cannot hold the "
                                  "folder as given, and takes no other name for it")
                .arg(QLatin1String(variable), pelmora::db::escapedText(folder));
    }
    return {};
}
