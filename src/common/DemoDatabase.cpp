/*
 * Tells a demo database by its name and, for one, puts a second report folder ahead of the
 * configured one.
 */
#include "common/DemoDatabase.h"

#include <QDir>
#include <QFileInfo>

namespace pelmora::common {

bool IsDemoDatabase(const QString& databaseName)
{
    // Letter case counts: "Pelmora" and an empty name are demo too.
    return databaseName != QLatin1String("pelmora");
}

QStringList ReportFoldersFor(const QString& reportFolder, const QString& databaseName)
{
    if (!IsDemoDatabase(databaseName))
        return {reportFolder};
    // cleanPath drops a trailing slash; with it, dir() would be the report folder itself and
    // Report_Demo would be sought inside it, not beside it.
    const QFileInfo folder(QDir::cleanPath(reportFolder));
    return {folder.dir().filePath(QStringLiteral("Report_Demo")), reportFolder};
}

} // namespace pelmora::common
