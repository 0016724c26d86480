/*
 * An event filter that swallows Enter in the watched fields and, on the press only, sends the
 * field a Tab in its place.
 */
#include "widgets/EnterToTab.h"
#include "widgets/EnterKey.h"

#include "widgets/SendKeysSafe.h"

#include <QEvent>
#include <QWidget>

namespace pelmora::widgets {

EnterToTab::EnterToTab(QObject* parent) : QObject(parent) {}

void EnterToTab::watch(QWidget* field)
{
    field->installEventFilter(this);
}

bool EnterToTab::eventFilter(QObject* watched, QEvent* event)
{
    if (!isEnterKey(event))
        return false;
    if (event->type() == QEvent::KeyPress) {
        if (auto* field = qobject_cast<QWidget*>(watched))
            SendKeysSafe(field, QStringLiteral("{Tab}"));
    }
    // The release ends here too, so a watched field does not see it without its press.
    return true;
}

} // namespace pelmora::widgets
