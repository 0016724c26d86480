#pragma once

#include "common/AppState.h"
#include "shell/WindowRegistrar.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <any>
#include <functional>

class QDialog;

class QMdiArea;

namespace pelmora::shell {

class WindowRegistry;

// What a window factory receives: the session, the registry to open further windows by name, and
// a copy of the hand-off values as they were when the window was asked for. A window keeps its
// copy: its subject does not move when another window changes AppState later.
//
// A modal window that takes a typed request and gives back a typed result gets them here too (see
// shell/ModalExchange.h): the request as its opener passed it, and where to leave its result.
struct WindowContext {
    common::AppState& state;
    WindowRegistry& windows;
    const common::WindowHandOff handOff;
    const std::any request{};  // empty unless the opener passed one
    std::any* reply = nullptr; // nullptr unless the opener waits for a result
};

// One main screen to open and the windows that stay open beside it.
struct MainScreenRequest {
    QString target;
    QStringList closeFirst; // closed before the target is shown
    QStringList leftOpen;   // managed windows that stay open beside the target
    bool focus = false;
    // Moves the target's window; receives the window (the sub-window for a child).
    std::function<void(QWidget*)> place;
};

// Opens the windows of a registrar by form name and keeps track of the open ones:
//
//     state.handOff.SelectedSampleNo = sampleId;
//     windows.show(forms::frmShowSampleDetail);
//     if (windows.showModal(forms::frmremarks)) refreshList();
//
// Every window it opens remembers its geometry and the header state of its named lists. A factory
// that fails opens nothing: the failure is reported and show() returns nullptr. A window that
// refuses to close (its closeEvent ignored) stays open, and the registry says so.
class WindowRegistry {
public:
    // area: where child windows live; nullptr when the program has no main window (tests, tools).
    WindowRegistry(common::AppState& state, QMdiArea* area, WindowRegistrar registrar);
    ~WindowRegistry();
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    const WindowRegistrar& registrar() const { return m_registrar; }

    // Shows the window: creates and opens it when it is not open, otherwise brings the open one to
    // the front unchanged. Returns nullptr for a form name that nothing registered, or when the
    // window could not be made.
    QWidget* show(const QString& formName, bool focus = true);
    // Opens the window modally and returns when it is closed: true when it was accepted (a dialog
    // that ended with accept()). The answer is also kept in state.handOff.DialogAccepted. A picker
    // that keeps itself after a pick (widgets::PickerDialog::keepsAfterPick, opened without a
    // request) is hidden, not destroyed, when it is accepted, and the next showModal() shows that
    // same picker again as it was; when it is closed without a pick it is destroyed.
    bool showModal(const QString& formName);
    // The same for a window that takes a typed request: it reads request from its context and
    // leaves its result in *context.reply, which is reply. Use askModal() of shell/ModalExchange.h.
    bool showModal(const QString& formName, std::any request, std::any& reply);

    // A page lent by another module (WindowRegistrar::registerPage), made for the caller's window;
    // nullptr when no module lends it or it could not be made.
    QWidget* createPage(const QString& pageName);
    // Adds the entries lent to the named menu; adds nothing when no module lends any.
    void addMenuEntries(const QString& menuName, QMenu& menu);

    QWidget* find(const QString& formName) const;
    bool isOpen(const QString& formName) const;
    // Closes the window; true when it is gone (or was not open), false when it refused.
    bool close(const QString& formName);

    // The one-main-screen rule: closes the windows to close first (a refusal does not stop it),
    // shows and places the target, then closes every other managed window except the ones left open.
    QWidget* openMainScreen(const MainScreenRequest& request);
    // Closes every managed window except the given ones; returns the windows that refused.
    QStringList closeManagedExcept(const QStringList& keep);
    // Closes every child window of the main window, then every top-level window that the program
    // opened (OpenedWindows); stops at the first window that refuses and returns false. Widgets
    // that the program did not open are left alone. Kept pickers go too.
    bool closeAllWindows();

private:
    // Makes the form's widget under the registry's guard; nullptr when it could not be made.
    QWidget* create(const QString& formName, const WindowRegistrar::Registration& registration, std::any request = {},
                    std::any* reply = nullptr);
    // The widget that opens and closes: the sub-window of a child, the widget of a top-level window.
    QWidget* frameOf(QWidget* widget) const;
    // A new modal window of the form, or the picker kept from its last pick.
    QWidget* modalWindow(const QString& formName, const WindowRegistrar::Registration& registration, std::any request,
                         std::any* reply);
    void discardKeptPickers();

    common::AppState& m_state;
    QMdiArea* m_area;
    WindowRegistrar m_registrar;
    QHash<QString, QPointer<QWidget>> m_open;
    QHash<QString, QPointer<QDialog>> m_keptPickers; // hidden after a pick, shown again as they were
};

} // namespace pelmora::shell
