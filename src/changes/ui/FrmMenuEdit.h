#pragma once

#include "changes/ChangeRights.h"

#include <QWidget>

namespace pelmora::common {
struct AppState;
}

namespace pelmora::shell {
class WindowRegistry;
struct WindowContext;
}

namespace pelmora::changes::ui {

// The sample-edit menu "MENU": one button per change-request window (CBChang, CBStatus, CBMethod,
// CBRull), enabled by the user's role.
// A choice opens its window at its own size near the middle of the main window and closes the menu.
class FrmMenuEdit : public QWidget {
    Q_OBJECT
public:
    explicit FrmMenuEdit(shell::WindowContext& context);

private:
    void open(MenuEntry entry);
    void showEvent(QShowEvent* event) override;

    common::AppState& m_state;
    shell::WindowRegistry& m_windows;
};

} // namespace pelmora::changes::ui
