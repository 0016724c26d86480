#pragma once

#include "shell/WindowDefinition.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QMdiArea;
class QMdiSubWindow;

namespace pelmora::shell {

struct AppState;
class WindowRegistry;

// What a window factory receives: the session, and the registry to open further windows by name.
struct WindowContext {
    AppState& state;
    WindowRegistry& windows;
};

// Creates the widget of one form. The registry gives it its form name (objectName) and, when the
// factory set none, its caption.
using WindowFactory = std::function<QWidget*(WindowContext&)>;

// One main screen to open and the windows that stay open beside it.
struct MainScreenRequest {
    QString target;
    QStringList closeFirst;   // closed before the target is shown
    QStringList leftOpen;     // managed windows that stay open beside the target
    bool focus = false;
    // Moves the target's window; receives the window (the sub-window for a child).
    std::function<void(QWidget*)> place;
};

// Opens windows by form name and keeps track of the open ones. Screen modules register the factory
// of each of their forms once, at program start:
//
//     WindowRegistry::registerFactory("frmApprove", [](WindowContext& c) { return new ApproveForm(c); });
//
// Until a form has a factory the registry opens a placeholder with the form's name and caption.
// A window that refuses to close (its closeEvent ignored) stays open, and the registry says so.
class WindowRegistry {
public:
    // Process-wide registration, done by the screen modules before the main window opens.
    static void registerFactory(const QString& formName, WindowFactory factory);
    static void registerWindow(const WindowDefinition& definition, WindowFactory factory);
    static std::optional<WindowDefinition> definition(const QString& formName);

    WindowRegistry(AppState& state, QMdiArea* area);
    // Replaces the factory of one form for this registry only.
    void setFactory(const QString& formName, WindowFactory factory);

    // Shows the window: creates and opens it when it is not open, otherwise brings the open one to
    // the front unchanged. Returns nullptr for a form name that nothing registered.
    QWidget* show(const QString& formName, bool focus = true);
    QWidget* find(const QString& formName) const;
    bool isOpen(const QString& formName) const;
    // Closes the window; true when it is gone (or was not open), false when it refused.
    bool close(const QString& formName);

    // The one-main-screen rule: closes the windows to close first (a refusal does not stop it),
    // shows and places the target, then closes every other managed window except the ones left open.
    QWidget* openMainScreen(const MainScreenRequest& request);
    // Closes every managed window except the given ones; returns the windows that refused.
    QStringList closeManagedExcept(const QStringList& keep);
    // Closes every child window of the main window, then every other top-level window of the
    // program; stops at the first window that refuses and returns false.
    bool closeAllWindows();

private:
    struct Registration {
        WindowDefinition definition;
        WindowFactory factory;
    };
    static QHash<QString, Registration>& processRegistrations();
    // The widget that opens and closes: the sub-window of a child, the widget of a top-level window.
    QWidget* frameOf(QWidget* widget) const;

    AppState& m_state;
    QMdiArea* m_area;
    QHash<QString, Registration> m_registrations;
    QHash<QString, QPointer<QWidget>> m_open;
};

} // namespace pelmora::shell
