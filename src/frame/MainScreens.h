#pragma once

#include "shell/WindowDefinition.h"

#include <QList>

namespace pelmora::shell {
class WindowRegistrar;
}

namespace pelmora::frame {

// The windows that the toolbar commands open and close: the main screens, their dependent
// windows and their dialogs.
const QList<shell::WindowDefinition>& mainScreenDefinitions();

// Registers the main screens (as placeholders until their modules register their forms) and the
// frame's own about box.
void registerFrameWindows(shell::WindowRegistrar& windows);

} // namespace pelmora::frame
