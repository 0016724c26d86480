#pragma once

#include <QString>

namespace pelmora::common {

// A site's database is named "pelmora". Under any other name the program runs in demo mode: the
// main window says so in its caption and reports come from the demo report folder.
bool IsDemoDatabase(const QString& databaseName);

// The folder that reports are opened from: the report folder itself, or for a demo database the
// folder "Report_Demo" beside it.
QString ReportFolderFor(const QString& reportFolder, const QString& databaseName);

} // namespace pelmora::common
