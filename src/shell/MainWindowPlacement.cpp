#include "shell/MainWindowPlacement.h"

#include "widgets/Twips.h"

#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

namespace pelmora::shell {

namespace {

// Where a window may stand: the area of its parent (for an MDI child, the area's viewport), or the
// part of the screen that windows may use.
QRect roomOf(const QWidget* window)
{
    if (const QWidget* parent = window->parentWidget(); parent && !window->isWindow())
        return parent->rect();
    const QScreen* screen = window->screen();
    return screen ? screen->availableGeometry() : QRect();
}

// The place moved so that the window lies inside the room where it fits, and otherwise so that its
// title bar and top-left corner do (the rest is reached through the area's scroll bars).
QPoint keptInside(QPoint place, QSize size, const QRect& room)
{
    if (room.isEmpty())
        return place;
    const int right = room.left() + qMax(0, room.width() - size.width());
    const int bottom = room.top() + qMax(0, room.height() - size.height());
    return {qBound(room.left(), place.x(), right), qBound(room.top(), place.y(), bottom)};
}

} // namespace

void PlaceNearMiddle(QWidget* window, const QMainWindow& mainWindow, int toolbarNumber, int offsetTwips)
{
    const auto* toolbar = mainWindow.findChild<QToolBar*>(QStringLiteral("Toolbar%1").arg(toolbarNumber));
    const int toolbarHeight = toolbar ? toolbar->sizeHint().height() : 0;
    const int statusBarHeight = mainWindow.statusBar()->height();
    const QSize frame = mainWindow.frameGeometry().size();
    const QSize target = window->frameGeometry().size();
    const int offset = widgets::heightOfTwips(offsetTwips, window);
    const int left = (frame.width() - target.width()) / 2;
    const int top = (frame.height() - target.height()) / 2 - toolbarHeight - statusBarHeight / 2 + offset;
    window->move(keptInside(QPoint(left, top), target, roomOf(window)));
}

} // namespace pelmora::shell
