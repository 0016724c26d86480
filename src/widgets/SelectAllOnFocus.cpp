/*
 * An event filter that answers a watched field's FocusIn by queuing the select-all keystrokes for
 * a later turn of the event loop.
 */
#include "widgets/SelectAllOnFocus.h"

#include "widgets/SendKeysSafe.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace pelmora::widgets {

SelectAllOnFocus::SelectAllOnFocus(QObject* parent) : QObject(parent) {}

void SelectAllOnFocus::watch(QWidget* field)
{
    field->installEventFilter(this);
}

bool SelectAllOnFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        QPointer<QWidget> field = qobject_cast<QWidget*>(watched);
        // By then the field may be deleted or have lost the focus, hence the QPointer and the
        // second check.
        QTimer::singleShot(0, this, [field] {
            if (field && field->hasFocus())
                SendKeysSafe(field, QStringLiteral("{Home}+{End}"));
        });
    }
    return false;
}

} // namespace pelmora::widgets
