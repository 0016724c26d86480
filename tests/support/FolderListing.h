#pragma once

#include <QString>
#include <QStringList>

namespace pelmora::test {

// Every file and folder below the folder (symbolic links not followed), as paths relative to it,
// sorted; each byte of a name that is not UTF-8 shown as \xNN.
QStringList entriesBelow(const QString& folder);

} // namespace pelmora::test
