#pragma once

namespace pelmora::shell {
class WindowRegistrar;
}

namespace pelmora::tasks::ui {

// Registers the task module's windows with the program: the task list, and the dialogs that its
// row buttons open (placeholders until they are built).
void registerWindows(shell::WindowRegistrar& windows);

} // namespace pelmora::tasks::ui
