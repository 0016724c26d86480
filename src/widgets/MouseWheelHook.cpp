/*
 * Filters a window's events and turns each wheel event into a MouseWheel call with plain integers.
 * The hook is found again as a direct child of the window, so no separate list of hooks is kept.
 */
#include "widgets/MouseWheelHook.h"

#include "widgets/MouseWheelReceiver.h"

#include <QWheelEvent>
#include <QWidget>

namespace pelmora::widgets {

// The receiver is held by reference and must outlive the hook.
MouseWheelHook::MouseWheelHook(QWidget* window, MouseWheelReceiver& receiver) : QObject(window), m_receiver(receiver)
{
    window->installEventFilter(this);
}

// Each button or key held sets its own bit, so they add up: the left button with Ctrl gives 0x01 |
// 0x08 = 9, and nothing held gives 0.
int MouseWheelHook::mouseKeysOf(const QWheelEvent& event)
{
    int keys = 0;
    const Qt::MouseButtons buttons = event.buttons();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (buttons & Qt::LeftButton)
        keys |= 0x01;
    if (buttons & Qt::RightButton)
        keys |= 0x02;
    if (modifiers & Qt::ShiftModifier)
        keys |= 0x04;
    if (modifiers & Qt::ControlModifier)
        keys |= 0x08;
    if (buttons & Qt::MiddleButton)
        keys |= 0x10;
    if (buttons & Qt::BackButton)
        keys |= 0x20;
    if (buttons & Qt::ForwardButton)
        keys |= 0x40;
    return keys;
}

bool MouseWheelHook::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint screenPos = wheel->globalPosition().toPoint();
        m_receiver.MouseWheel(mouseKeysOf(*wheel), wheel->angleDelta().y(), screenPos.x(), screenPos.y());
    }
    return false;
}

void HookMouseWheel(QWidget* window, MouseWheelReceiver& receiver)
{
    // The old hook goes first; with two of them one turn of the wheel would be reported twice.
    UnhookMouseWheel(window);
    new MouseWheelHook(window, receiver);
}

void UnhookMouseWheel(QWidget* window)
{
    // Only direct children are searched, so a hook on a nested widget stays. With no hook found
    // this deletes a null pointer, which does nothing.
    delete window->findChild<MouseWheelHook*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace pelmora::widgets
