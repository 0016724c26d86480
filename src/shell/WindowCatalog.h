#pragma once

#include "shell/WindowSpec.h"

#include <QList>

namespace pelmora::shell {

// The windows that the toolbar commands open and close: the main screens, their dependent
// windows and their dialogs.
const QList<WindowSpec>& managedWindowSpecs();

} // namespace pelmora::shell
