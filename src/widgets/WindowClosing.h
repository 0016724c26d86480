#pragma once

#include <Qt>

class QWidget;

namespace pelmora::widgets {

// The title bar of a window that has a close box and neither a minimise nor a maximise button.
// The system menu hint is part of it: without it the styles draw no close box.
inline constexpr Qt::WindowFlags kTitleWithCloseBox =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// Gives the sub-window of an MDI child (content's parent) that title bar: the child is neither
// minimised nor maximised, and its close box runs its close handling. Nothing for a window that is
// not an MDI child. Call it when the child is shown (its sub-window exists then).
void ShowAsNormalSubWindow(QWidget* content);

// Escape closes the window through its close handling, as its close box does.
void CloseOnEscape(QWidget* window);

} // namespace pelmora::widgets
