#include "DesktopClient.h"

#include "db/Database.h"
#include "shell/AppState.h"
#include "shell/SessionController.h"

#include <QApplication>

int DesktopClient::run(const pelmora::db::SiteSettings& site, pelmora::db::Database& database)
{
    pelmora::shell::AppState state;
    state.Site = site;
    state.ReportFolder = site.reportFolder;
    state.DbConnection = &database;

    pelmora::shell::SessionController session(state);
    session.start();
    return QApplication::exec();
}
