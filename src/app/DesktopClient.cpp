#include "DesktopClient.h"

#include "ProgramWindows.h"

#include "db/Database.h"
#include "common/AppState.h"
#include "frame/SessionController.h"

#include <QApplication>

int DesktopClient::run(const pelmora::db::SiteSettings& site, pelmora::db::Database& database)
{
    pelmora::common::AppState state;
    state.Site = site;
    state.ReportFolder = site.reportFolder;
    state.DbConnection = &database;

    pelmora::frame::SessionController session(state, programWindows());
    session.start();
    return QApplication::exec();
}
