/*
 * Keeps one process-wide list of guarded window pointers, which add() extends and shown() filters
 * down to the visible windows.
 */
#include "shell/OpenedWindows.h"

#include <QPointer>
#include <QWidget>

namespace pelmora::shell {

namespace {

QList<QPointer<QWidget>>& windows()
{
    static QList<QPointer<QWidget>> list;
    return list;
}

} // namespace

void OpenedWindows::add(QWidget* window)
{
    QList<QPointer<QWidget>>& list = windows();
    // Destroyed windows have become null entries; dropping them on each add keeps the list from
    // growing.
    list.removeAll(nullptr);
    if (!list.contains(window))
        list.append(window);
}

QList<QWidget*> OpenedWindows::shown()
{
    QList<QWidget*> open;
    for (const QPointer<QWidget>& window : std::as_const(windows())) {
        if (window && window->isVisible())
            open.append(window);
    }
    return open;
}

} // namespace pelmora::shell
