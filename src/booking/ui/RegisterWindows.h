#pragma once

namespace pelmora::shell {
class WindowRegistrar;
}

namespace pelmora::booking::ui {

// Registers the booking windows under their form names: the menu, the JBL and JBI booking
// windows, the booking list (main screens, declared by the main screens' catalogue) and the
// booking edit dialog.
void registerWindows(shell::WindowRegistrar& windows);

} // namespace pelmora::booking::ui
