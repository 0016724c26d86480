/*
 * Turns a keystroke sequence into press and release events and delivers them one by one to a
 * widget. The overload without a target picks the focused widget and takes the same path.
 */
#include "widgets/SendKeysSafe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QWidget>
#include <stdexcept>

namespace pelmora::widgets {

namespace {

struct Keystroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

QList<Keystroke> keystrokesOf(const QString& keys)
{
    if (keys == QLatin1String("{Home}+{End}"))
        return {{Qt::Key_Home, Qt::NoModifier}, {Qt::Key_End, Qt::ShiftModifier}};
    if (keys == QLatin1String("{Tab}"))
        return {{Qt::Key_Tab, Qt::NoModifier}};
    throw std::invalid_argument("SendKeysSafe: unsupported keystroke sequence " + keys.toStdString());
}

} // namespace

void SendKeysSafe(QWidget* target, const QString& keys)
{
    // Translated before the null check, so an unsupported sequence throws even when there is no
    // target.
    const QList<Keystroke> keystrokes = keystrokesOf(keys);
    if (!target)
        return;
    for (const Keystroke& stroke : keystrokes) {
        QKeyEvent press(QEvent::KeyPress, stroke.key, stroke.modifiers);
        // Delivered before the call returns, so the event can live on the stack. After a Tab press
        // the release still goes to target, even if the focus has moved on.
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, stroke.key, stroke.modifiers);
        QCoreApplication::sendEvent(target, &release);
    }
}

void SendKeysSafe(const QString& keys)
{
    SendKeysSafe(QApplication::focusWidget(), keys);
}

} // namespace pelmora::widgets
