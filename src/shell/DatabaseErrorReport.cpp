/*
 * Logs a database error, then shows one fixed warning.
 */
#include "shell/DatabaseErrorReport.h"

#include "db/DbError.h"
#include "shell/MessageBoxes.h"

#include <QtGlobal>

namespace pelmora::shell {

void ReportDatabaseError(const db::DbError& error)
{
    // The "%s" keeps percent signs in the SQL from being read as format codes.
    qWarning("%s", qPrintable(error.logText()));
    ShowWarning(QStringLiteral("The database could not be reached or refused the request. Please contact administrator"));
}

} // namespace pelmora::shell
