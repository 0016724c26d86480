#pragma once

#include <QObject>

class QWheelEvent;
class QWidget;

namespace pelmora::widgets {

class MouseWheelReceiver;

// Hands every wheel event that reaches a window (over the window itself, or passed up by a
// child that does not scroll) to the window's MouseWheel, then lets the event go on as before.
// The hook is a child of the window, so it ends with it.
class MouseWheelHook : public QObject {
    Q_OBJECT
public:
    MouseWheelHook(QWidget* window, MouseWheelReceiver& receiver);

    // The MouseKeys value of a wheel event (see MouseWheelReceiver).
    static int mouseKeysOf(const QWheelEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MouseWheelReceiver& m_receiver;
};

// Installs the hook on the window; hooking a window again replaces its hook.
void HookMouseWheel(QWidget* window, MouseWheelReceiver& receiver);
// Removes the window's hook; does nothing when it has none.
void UnhookMouseWheel(QWidget* window);

} // namespace pelmora::widgets
