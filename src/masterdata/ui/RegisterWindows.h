#pragma once

namespace pelmora::shell {
class WindowRegistrar;
}

namespace pelmora::masterdata::ui {

// Registers the master-data module's windows with the program.
void registerWindows(shell::WindowRegistrar& windows);

} // namespace pelmora::masterdata::ui
