/*
 * Fills the session's AppState in two stages: the installation's settings are copied first, then
 * the database is opened and the month folder set.
 */
#include "common/DatabaseOpening.h"

#include "common/AppState.h"
#include "db/Database.h"

#include <QDate>
#include <QFileInfo>

namespace pelmora::common {

void LoadServerSettings(AppState& state)
{
    const db::ConnectionSettings& connection = state.Site.connection;
    // SQLite keeps only the file name, so a path ending in data/lab.db shows as lab.db.
    state.ServerName = connection.engine == db::Engine::Sqlite ? QFileInfo(connection.sqlitePath).fileName()
                                                               : connection.displayName();
    state.DatabaseName = connection.databaseName;
    state.DocumentFolder = state.Site.documentFolder;
}

void OpenDatabase(AppState& state)
{
    state.ProgramVersion = programVersionDate();
    LoadServerSettings(state);
    state.GridEventsEnabled = true;
    state.PrintWithESignature = false;
    state.db().open();
    // Reached only when open() has not thrown; a failed opening leaves the earlier MonthFolder
    // beside the settings already copied above.
    state.MonthFolder = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
}

} // namespace pelmora::common
