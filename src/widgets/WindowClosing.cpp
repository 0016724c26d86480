/*
 * Sets the title bar flags of an MDI sub-window and ties Escape to a window's close().
 */
#include "widgets/WindowClosing.h"

#include <QKeySequence>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QWidget>

namespace pelmora::widgets {

void ShowAsNormalSubWindow(QWidget* content)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(content->parentWidget()))
        sub->setWindowFlags(Qt::SubWindow | kTitleWithCloseBox);
}

void CloseOnEscape(QWidget* window)
{
    // The window owns the shortcut, which is deleted with it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

} // namespace pelmora::widgets
