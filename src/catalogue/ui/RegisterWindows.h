#pragma once

namespace pelmora::shell {
class WindowRegistrar;
}

namespace pelmora::catalogue::ui {

// Registers the catalogue's windows: the ANALYSIS ITEMS screen frmitem.
void registerWindows(shell::WindowRegistrar& windows);

} // namespace pelmora::catalogue::ui
