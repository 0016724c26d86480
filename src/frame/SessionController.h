#pragma once

#include "shell/WindowRegistrar.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace pelmora::common {
struct AppState;
}

namespace pelmora::frame {

class frmLogin;
class mdiMain;

// The road of a run of the program: splash, login (connection and version gate), main window, and
// back to the login after a logout, until the program ends.
class SessionController : public QObject {
    Q_OBJECT
public:
    // endProgram ends the program with an exit code (QCoreApplication::exit by default).
    // windows: every window of the program, by form name.
    SessionController(common::AppState& state, shell::WindowRegistrar windows,
                      std::function<void(int)> endProgram = {});
    ~SessionController() override;

    // Shows the splash window, which asks for the login window when its time is up.
    void start();
    // Loads the login window: opens the connection and runs the version gate (ends the program
    // when either fails), then shows it. While a login window is open it only comes forward.
    void showLogin();

    frmLogin* login() const;
    mdiMain* mainWindow() const;

private:
    void onLoggedIn();
    void onLogout();
    void endProgram(int code);

    common::AppState& m_state;
    shell::WindowRegistrar m_windows;
    std::function<void(int)> m_endProgram;
    QPointer<frmLogin> m_login;
    QPointer<mdiMain> m_main;
};

} // namespace pelmora::frame
