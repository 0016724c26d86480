#pragma once

#include <QObject>
#include <QString>

class QMainWindow;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::shell {
class WindowRegistry;
}

namespace pelmora::frame {

class Toolbars;

// The commands behind the main window's toolbar buttons and drop-down entries: each window command
// opens one main screen near the middle of the main window and closes the other managed windows,
// MENU 1 and MENU 2 switch the toolbars, LOGOUT and EXIT ask first and close every window (a window
// that refuses to close stops them). Toolbar1's RESERVE and EDIT entries and its EDIT button open
// what Toolbar2's RESERVE and EDIT entries open; its JBI is never shown and does nothing. Each command first asks the
// toolbar rights: a command that the user's role may not use does nothing, however it was reached.
class ToolbarCommands : public QObject {
    Q_OBJECT
public:
    // The three handlers through which a key arrives.
    enum class Handler { Toolbar1Button, Toolbar2Button, Toolbar2Menu };

    ToolbarCommands(common::AppState& state, shell::WindowRegistry& windows, Toolbars& toolbars, QMainWindow& frame);

    void Toolbar1_ButtonClick(const QString& key);
    void Toolbar1_ButtonMenuClick(const QString& key);
    void Toolbar2_ButtonClick(const QString& key);
    void Toolbar2_ButtonMenuClick(const QString& key);

signals:
    // Every window is closed; the session is to end (LOGOUT) or the program (EXIT).
    void logoutConfirmed();
    void exitConfirmed();

private:
    // Whether the user's role may use the button (and the entry of its drop-down list).
    bool allowed(int toolbar, const QString& buttonKey, const QString& entryKey = {}) const;
    bool runOpenCommand(Handler handler, const QString& key);
    void switchToolbars(int show, const QStringList& keepOpen);
    void logout();
    void exit();

    common::AppState& m_state;
    shell::WindowRegistry& m_windows;
    Toolbars& m_toolbars;
    QMainWindow& m_frame;
};

} // namespace pelmora::frame
