#pragma once

namespace pelmora::shell {
class WindowRegistrar;
}

namespace pelmora::information::ui {

// Registers the information window.
void registerWindows(shell::WindowRegistrar& windows);

} // namespace pelmora::information::ui
