/*
 * Points XDG_RUNTIME_DIR at a folder in the temporary path that carries the effective user id in
 * its name, and sets it only after ownership and permissions pass.
 */
#include "RuntimeFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <unistd.h>

void nameRuntimeFolderWhenUnset()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QString folder = QDir::tempPath() + QStringLiteral("/pelmora-runtime-%1").arg(geteuid());
    if (!QFileInfo(folder).isDir())
        QDir().mkdir(folder, ownerOnly);
    // Someone else's folder, or a file of that name, is never used.
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink() || info.ownerId() != geteuid())
        return;
    // Qt reports the owner's rights again as user rights when the owner asks, so an owner-only
    // folder shows both sets.
    if (info.permissions() != (ownerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser)
        && !QFile::setPermissions(folder, ownerOnly))
        return;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}
