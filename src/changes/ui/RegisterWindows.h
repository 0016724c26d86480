#pragma once

namespace pelmora::shell {
class WindowRegistrar;
}

namespace pelmora::changes::ui {

// Registers the change-request windows, replacing their placeholders.
void registerWindows(shell::WindowRegistrar& windows);

} // namespace pelmora::changes::ui
