#pragma once

namespace pelmora::widgets {

// A window that handles the mouse wheel itself (see HookMouseWheel).
//   MouseKeys  the mouse buttons and keys held down: 1 left button, 2 right button, 4 Shift,
//              8 Ctrl, 16 middle button, 32 and 64 the extra buttons;
//   Rotation   the wheel's turn, 120 a notch, positive away from the user;
//   Xpos, Ypos the pointer's position in screen coordinates (negative left of or above the
//              primary screen).
class MouseWheelReceiver {
public:
    virtual void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) = 0;

protected:
    ~MouseWheelReceiver() = default;
};

} // namespace pelmora::widgets
