#pragma once

#include "shell/WindowDefinition.h"

#include <QList>

namespace pelmora::shell {

// The windows that the toolbar commands open and close: the main screens, their dependent
// windows and their dialogs.
const QList<WindowDefinition>& managedWindowDefinitions();

} // namespace pelmora::shell
