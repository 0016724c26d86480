#include "widgets/SelectOnFocus.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace pelmora::widgets {

SelectOnFocus::SelectOnFocus(QObject* parent) : QObject(parent) {}

void SelectOnFocus::watch(QLineEdit* field)
{
    field->installEventFilter(this);
}

bool SelectOnFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // After the event: a mouse click that gave the focus would otherwise place the cursor and
        // undo the selection.
        QPointer<QLineEdit> field = qobject_cast<QLineEdit*>(watched);
        QTimer::singleShot(0, this, [field] {
            if (field && field->hasFocus())
                field->selectAll();
        });
    }
    return false;
}

} // namespace pelmora::widgets
