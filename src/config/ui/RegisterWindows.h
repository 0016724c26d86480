#pragma once

namespace pelmora::shell {
class WindowRegistrar;
}

namespace pelmora::config::ui {

// Registers the configuration window in place of its placeholder.
void registerWindows(shell::WindowRegistrar& windows);

} // namespace pelmora::config::ui
