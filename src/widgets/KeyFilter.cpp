/*
 * Watches the key presses of one box as its event filter: returning true swallows a key, returning
 * false lets the box have it.
 */
#include "widgets/KeyFilter.h"

#include <QKeyEvent>
#include <QWidget>

namespace pelmora::widgets {

KeyFilter::KeyFilter(QWidget* box, QString characters, TabHandling tab)
    : QObject(box), m_characters(std::move(characters)), m_tab(tab)
{
    box->installEventFilter(this);
}

bool KeyFilter::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return false;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return m_tab == DropTab;
    default:
        break;
    }
    if (key->modifiers() & Qt::ControlModifier)
        return false;
    // Keys without text, such as F5, are dropped. Enter gives a carriage return, so it is dropped
    // unless the characters contain one.
    const QString text = key->text();
    return text.isEmpty() || !m_characters.contains(text);
}

} // namespace pelmora::widgets
