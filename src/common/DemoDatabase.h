#pragma once

#include <QString>
#include <QStringList>

namespace pelmora::common {

// A site's database is named "pelmora". Under any other name the program runs in demo mode: the
// main window says so in its caption and reports come from the demo report folder.
bool IsDemoDatabase(const QString& databaseName);

// The folders that report templates are looked for in, in order: the report folder itself, or for
// a demo database first the folder "Report_Demo" beside it, then the report folder (a template
// that the demo folder does not hold is the report folder's).
QStringList ReportFoldersFor(const QString& reportFolder, const QString& databaseName);

} // namespace pelmora::common
