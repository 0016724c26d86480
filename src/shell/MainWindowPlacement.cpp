#include "shell/MainWindowPlacement.h"

#include "widgets/Twips.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>

namespace pelmora::shell {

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
    window->move(left, top);
}

} // namespace pelmora::shell
