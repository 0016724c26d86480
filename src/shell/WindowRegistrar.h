#pragma once

#include "shell/WindowDefinition.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <optional>

class QMenu;
class QWidget;

namespace pelmora::shell {

struct WindowContext;

// Creates the widget of one form. The registry gives it its form name (objectName) and, when the
// factory set none, its caption. A factory that throws or returns nullptr opens nothing.
using WindowFactory = std::function<QWidget*(WindowContext&)>;
// Creates a page that one module lends to another module's window (a tab of it); the host window
// takes it into its layout.
using PageFactory = std::function<QWidget*(WindowContext&)>;
// Adds the entries that one module lends to another module's menu; the entries act on the session
// and hand-off values as they are when they are chosen.
using MenuEntries = std::function<void(WindowContext&, QMenu&)>;

// The windows that the program can open by form name: what the shell knows of each before it
// exists, and how to make it. The program fills one registrar at start-up: the main screens of
// the frame, the windows that modules open across module borders, then every screen module's
// registerWindows(registrar), which replaces the placeholders by the real forms:
//
//     void registerWindows(shell::WindowRegistrar& windows)
//     {
//         windows.registerWindow({forms::frmCustomerList, "Customer", WindowKind::TopLevel},
//                                [](WindowContext& c) { return new frmCustomerList(c); });
//     }
//
// Form names are the constants of shell/FormNames.h, which the openers use too. A form registered
// without a factory opens as a placeholder. A later registration of a form replaces the earlier
// one; a form that the main screens mark as managed stays managed.
class WindowRegistrar {
public:
    struct Registration {
        WindowDefinition definition;
        WindowFactory factory; // empty: the placeholder
    };

    void registerWindow(const WindowDefinition& definition, WindowFactory factory = {});

    // A page or menu entries lent to another module's window, by a name that the host gives
    // ("frmInformation/PrintMultipleCertificate"). A later registration replaces the earlier one.
    void registerPage(const QString& pageName, PageFactory factory);
    void registerMenuEntries(const QString& menuName, MenuEntries entries);

    const Registration* find(const QString& formName) const;
    const PageFactory* findPage(const QString& pageName) const;
    const MenuEntries* findMenuEntries(const QString& menuName) const;
    std::optional<WindowDefinition> definition(const QString& formName) const;
    // The managed windows (main screens), in the order they were first registered.
    QStringList managedForms() const;

private:
    QHash<QString, Registration> m_registrations;
    QStringList m_order;
    QHash<QString, PageFactory> m_pages;
    QHash<QString, MenuEntries> m_menus;
};

} // namespace pelmora::shell
