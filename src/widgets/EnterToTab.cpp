#include "widgets/EnterToTab.h"

#include "widgets/SendKeysSafe.h"

#include <QKeyEvent>
#include <QWidget>

namespace pelmora::widgets {

EnterToTab::EnterToTab(QObject* parent) : QObject(parent) {}

void EnterToTab::watch(QWidget* field)
{
    field->installEventFilter(this);
}

bool EnterToTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (event->type() == QEvent::KeyPress) {
        if (auto* field = qobject_cast<QWidget*>(watched))
            SendKeysSafe(field, QStringLiteral("{Tab}"));
    }
    return true;
}

} // namespace pelmora::widgets
