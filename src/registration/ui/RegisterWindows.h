#pragma once

namespace pelmora::shell {
class WindowRegistrar;
}

namespace pelmora::registration::ui {

// Registers the registration module's windows with the program.
void registerWindows(shell::WindowRegistrar& windows);

} // namespace pelmora::registration::ui
