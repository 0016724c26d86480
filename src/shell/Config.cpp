/*
 * Prepares the session state from the installation's settings and opens the database; a separate
 * helper colours progress bars.
 */
#include "shell/Config.h"

#include "db/Database.h"
#include "shell/AppState.h"

#include <QDate>
#include <QFileInfo>
#include <QPalette>
#include <QProgressBar>

namespace pelmora::shell {

void SetBarColor(QProgressBar* bar, quint32 colour)
{
    QPalette palette = bar->palette();
    // The lowest byte is red: 0x00FF8000 gives red 0, green 128, blue 255.
    palette.setColor(QPalette::Highlight, QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)));
    bar->setPalette(palette);
}

void LoadServerSettings(AppState& state)
{
    const db::ConnectionSettings& connection = state.Site.connection;
    // An SQLite connection is named by its file, without the folders.
    state.ServerName = connection.engine == db::Engine::Sqlite ? QFileInfo(connection.sqlitePath).fileName() : connection.host;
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
    // Follows open(), so a failed connection leaves the previous month folder.
    state.MonthFolder = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
}

} // namespace pelmora::shell
