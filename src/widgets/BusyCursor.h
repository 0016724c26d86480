#pragma once

namespace pelmora::widgets {

// Shows the hourglass from its making until end() or the end of the object, however the work
// inside ends. A wait that ends in a window (a report's viewer) ends it before that shows: the
// window answers, and the pointer over it is the arrow. A message box needs nothing of the kind:
// it waits under the arrow whatever hourglasses stand (ArrowWhileBoxWaits).
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor() { end(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // Takes the hourglass away now; nothing more happens at the end of the object.
    void end();

private:
    bool m_shown = true;
};

// While one lives, every override cursor of the application (the hourglasses of BusyCursor among
// them) stands aside, and the pointer is the arrow: the kit's message boxes wait for their answer
// under it. When the last one ends, the cursors that still stand come back: the hourglass of work
// that goes on after the box, none of work that ended while it waited.
class ArrowWhileBoxWaits {
public:
    ArrowWhileBoxWaits();
    ~ArrowWhileBoxWaits();
    ArrowWhileBoxWaits(const ArrowWhileBoxWaits&) = delete;
    ArrowWhileBoxWaits& operator=(const ArrowWhileBoxWaits&) = delete;
};

} // namespace pelmora::widgets
