/*
 * Recognises Enter by the event's type first and its key second.
 */
#include "widgets/EnterKey.h"

#include <QKeyEvent>

namespace pelmora::widgets {

bool isEnterKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // The cast relies on the test above: both types let through arrive as QKeyEvent.
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isEnterPress(const QEvent* event)
{
    return event->type() == QEvent::KeyPress && isEnterKey(event);
}

} // namespace pelmora::widgets
