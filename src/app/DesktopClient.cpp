#include "DesktopClient.h"

#include "ProgramWindows.h"

#include "common/AppState.h"
#include "common/ProgramVersion.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/SessionController.h"
#include "widgets/MessageBoxes.h"
#include "widgets/StatementProgress.h"
#include "workflow/VersionGate.h"

#include <QApplication>
#include <QScopeGuard>

namespace {

// A connection opened again after it was lost passes the version gate again, as at a login; a
// database that no longer accepts this version ends the program.
void checkVersionOnReconnect(pelmora::db::Database& reopened)
{
    using pelmora::workflow::VersionGate;
    if (VersionGate::passes(reopened, pelmora::common::programVersionDate()))
        return;
    pelmora::widgets::ShowWarning(VersionGate::refusalText());
    QCoreApplication::exit(1);
    throw pelmora::db::DbError(QStringLiteral("check program version"),
                               QStringLiteral("the database no longer accepts this program version"));
}

} // namespace

int DesktopClient::run(const pelmora::db::SiteSettings& site, pelmora::db::Database& database)
{
    pelmora::common::AppState state;
    state.Site = site;
    state.ReportFolder = site.reportFolder;
    state.DbConnection = &database;
    database.setReconnectCheck(checkVersionOnReconnect);
    // A save that finds other clients writing an SQLite file waits for its turn, as long as the
    // user lets it.
    pelmora::widgets::EachStatementProgress writersTurn(QStringLiteral("Waiting for other users' saves to finish..."));
    database.setWriterWait(&writersTurn);
    const auto noWriterWait = qScopeGuard([&database] { database.setWriterWait(nullptr); });

    pelmora::frame::SessionController session(state, programWindows());
    session.start();
    return QApplication::exec();
}
