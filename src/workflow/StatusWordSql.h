#pragma once

#include <QString>

namespace pelmora::workflow {

// An SQL expression that gives the word of the status code in a column ("s.status"), for ordering
// a list by what the user reads: built from the fixed table of codes and words of
// StatusCodeToText only (an unknown code gives NULL).
QString StatusWordSql(const QString& column);

} // namespace pelmora::workflow
