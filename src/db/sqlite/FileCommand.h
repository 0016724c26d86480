#pragma once

#include <QString>
#include <QStringList>
#include <sys/stat.h>

namespace pelmora::db {

// A shell command of a refusal's advice that makes the changes, each a command's words before the
// path that it takes ("chgrp -h lab", "chmod g+rw"), to the file or folder at the path (absolute,
// so that no path is read as an option or an expression of find), as the status tells which it
// is, and to nothing else, whatever another user who may write its folder put under its name
// between the refusal and the moment an administrator pastes it: a symbolic link to a file of the
// superuser's, a hard link of someone else's file. The changes run through find, which looks at
// the name itself (-P: it follows no symbolic link; -maxdepth 0: nothing below a folder), only
// where it still holds a regular file of one name (-type f -links 1), or a folder (-type d);
// otherwise the command changes nothing, and the next opening names what stands there. chmod
// follows a symbolic link that it is given, chgrp too unless told not to (-h); a command that
// tested the name first in a separate step would act on whatever came in between.
QString commandChanging(const QString& path, const struct stat& status, const QStringList& changes);

} // namespace pelmora::db
