#pragma once

#include <QMainWindow>
#include <memory>

class QLabel;
class QMenu;
class QMdiArea;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::shell {
class WindowRegistrar;
class WindowRegistry;
}

namespace pelmora::frame {

class ToolbarCommands;
class Toolbars;

// The main window: the frame of the main screens (child windows), with the two toolbars that the
// user's role trims and a status bar naming the user.
class mdiMain : public QMainWindow {
    Q_OBJECT
public:
    // windows: every window that the main window and its screens can open by name.
    mdiMain(common::AppState& state, const shell::WindowRegistrar& windows, QWidget* parent = nullptr);
    ~mdiMain() override;

    // Labels the window for the user, server and version, expires commodities, applies the role's
    // toolbar rights and hides the second toolbar. Throws DbError when the database fails.
    void MDIForm_Load();
    // The demo variant of the main window: " [DEMO]" in the caption, the demo toolbar pictures.
    void EnterDemoMode();

    shell::WindowRegistry& windows() { return *m_windows; }
    Toolbars& toolbars() { return *m_toolbars; }
    ToolbarCommands& commands() { return *m_commands; }
    QMdiArea* mdiArea() const { return m_area; }

    QMenu* createPopupMenu() override;

signals:
    void logoutConfirmed();
    // EXIT was confirmed, or the window was closed: every window is closed, the program is to end.
    void exitConfirmed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    common::AppState& m_state;
    QMdiArea* m_area;
    QLabel* m_userPanel;
    Toolbars* m_toolbars;
    std::unique_ptr<shell::WindowRegistry> m_windows;
    ToolbarCommands* m_commands;
};

} // namespace pelmora::frame
