#pragma once

namespace pelmora::shell {
class WindowRegistrar;
}

namespace pelmora::commerce::ui {

// Registers the quotation window and its pickers.
void registerWindows(shell::WindowRegistrar& windows);

} // namespace pelmora::commerce::ui
