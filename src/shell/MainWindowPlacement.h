#pragma once

class QMainWindow;
class QWidget;

namespace pelmora::shell {

// Places a window of the main window near its middle, as the toolbar commands and the menus that
// open main screens do: centred in the main window, then raised by the height of the main
// window's toolbar "Toolbar<toolbarNumber>" (counted whether or not it is shown) and by half the
// height of its status bar, and lowered by offsetTwips. window is what moves: the sub-window of a
// child window, or a top-level window. Where that place would put part of the window outside the
// main window's area (or a top-level window off the screen), the window is moved inside; a window
// larger than the area keeps its title bar and top-left corner inside.
void PlaceNearMiddle(QWidget* window, const QMainWindow& mainWindow, int toolbarNumber, int offsetTwips);

} // namespace pelmora::shell
