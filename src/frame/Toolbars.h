#pragma once

#include "common/Roles.h"
#include "frame/ToolbarLayout.h"

#include <QList>
#include <QObject>

class QAction;
class QMainWindow;
class QToolBar;

namespace pelmora::frame {

// The two toolbars of the main window, built from their design: Toolbar2 above Toolbar1, every
// button and entry enabled. Buttons and entries carry their key as objectName.
class Toolbars : public QObject {
    Q_OBJECT
public:
    explicit Toolbars(QMainWindow* window);

    QToolBar* toolbar(int number) const { return number == 1 ? m_toolbar1 : m_toolbar2; }
    // The button or drop-down entry at a position (see ToolbarItem); nullptr when there is none.
    QAction* action(const ToolbarItem& item) const;

    // The demo variant: the pictures of the demo image list.
    void EnterDemoMode();

    // Disables the buttons and switches off the entries that the role may not use. Never enables.
    void ApplyRoleToToolbars(common::Role role);

signals:
    void buttonClicked(int toolbar, const QString& key);
    void menuEntryClicked(int toolbar, const QString& key);

private:
    QToolBar* build(int number, QMainWindow* window);

    QToolBar* m_toolbar1 = nullptr;
    QToolBar* m_toolbar2 = nullptr;
    QList<QList<QAction*>> m_buttons[2]; // per toolbar: per button, the button then its entries
};

} // namespace pelmora::frame
