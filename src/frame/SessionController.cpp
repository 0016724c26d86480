#include "frame/SessionController.h"

#include "common/AppState.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/frmLogin.h"
#include "frame/frmSplash.h"
#include "frame/mdiMain.h"
#include "widgets/DatabaseErrorReport.h"
#include "widgets/MessageBoxes.h"
#include "workflow/ChangeRequestNotice.h"

#include <QCoreApplication>

namespace pelmora::frame {

SessionController::SessionController(common::AppState& state, shell::WindowRegistrar windows,
                                     std::function<void(int)> endProgram)
    : m_state(state), m_windows(std::move(windows)), m_endProgram(std::move(endProgram))
{
    if (!m_endProgram)
        m_endProgram = [](int code) { QCoreApplication::exit(code); };
}

SessionController::~SessionController()
{
    delete m_main;
    delete m_login;
}

frmLogin* SessionController::login() const
{
    return m_login;
}

mdiMain* SessionController::mainWindow() const
{
    return m_main;
}

void SessionController::start()
{
    auto* splash = new frmSplash;
    connect(splash, &frmSplash::loginDue, this, &SessionController::showLogin);
    splash->start();
}

void SessionController::showLogin()
{
    // One login window at a time: a second request brings the open one forward.
    if (m_login) {
        m_login->show();
        m_login->raise();
        m_login->activateWindow();
        return;
    }
    m_login = new frmLogin(m_state);
    if (!m_login->Form_Load()) {
        delete m_login;
        endProgram(1);
        return;
    }
    connect(m_login, &frmLogin::loggedIn, this, &SessionController::onLoggedIn);
    connect(m_login, &frmLogin::exitRequested, this, [this] { endProgram(0); });
    m_login->show();
}

void SessionController::onLoggedIn()
{
    auto* main = new mdiMain(m_state, m_windows);
    try {
        main->MDIForm_Load();
    } catch (const db::DbError& error) {
        // A main window whose load failed has not applied the user's rights to its toolbars: it
        // never shows, and the login stays open for another try.
        delete main;
        widgets::ReportDatabaseError(error);
        return;
    }
    m_main = main;
    connect(m_main, &mdiMain::logoutConfirmed, this, &SessionController::onLogout);
    connect(m_main, &mdiMain::exitConfirmed, this, [this] { endProgram(0); });
    // The main window shows before the login goes, so that the program always has a window open.
    // Accepting closes the login without its close handling, which would end the program.
    m_main->showMaximized();
    m_login->accept();
    m_login = nullptr;
    try {
        const QString notice = workflow::ChangeRequestNotice::message(
            workflow::ChangeRequestNotice::count(m_state.db(), m_state.CurrentRoleCode));
        if (!notice.isEmpty())
            widgets::ShowInformation(notice);
    } catch (const db::DbError& error) {
        widgets::ReportDatabaseError(error);
    }
}

void SessionController::onLogout()
{
    // The main window has closed every other window; the next user starts on a fresh connection.
    m_state.db().close();
    m_main->hide();
    m_main->deleteLater();
    m_main = nullptr;
    showLogin();
}

void SessionController::endProgram(int code)
{
    m_endProgram(code);
}

} // namespace pelmora::frame
