#pragma once

#include <QString>

namespace pelmora::db {

// The word as a POSIX shell reads it back unchanged: as it is when it holds only letters, digits
// and the marks of a plain path or name, else in single quotes (a quote inside as '\'').
QString shellWord(const QString& word);

} // namespace pelmora::db
