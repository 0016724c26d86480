/*
 * An event filter that runs a stored action when Enter goes down in a watched field or in its line
 * edit.
 */
#include "widgets/EnterAction.h"
#include "widgets/EnterKey.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace pelmora::widgets {

EnterAction::EnterAction(std::function<void()> action, QObject* parent) : QObject(parent), m_action(std::move(action))
{
}

void EnterAction::watch(QWidget* field)
{
    field->installEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
}

bool EnterAction::eventFilter(QObject*, QEvent* event)
{
    if (!isEnterKey(event))
        return false;
    // The release is swallowed as well but runs nothing, so the action is not run twice for one
    // stroke.
    if (event->type() == QEvent::KeyPress)
        m_action();
    return true;
}

} // namespace pelmora::widgets
