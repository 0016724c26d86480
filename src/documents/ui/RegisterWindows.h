#pragma once

namespace pelmora::shell {
class WindowRegistrar;
}

namespace pelmora::documents::ui {

// Registers the document screens by form name, in place of the shell's placeholders.
void registerWindows(shell::WindowRegistrar& windows);

} // namespace pelmora::documents::ui
