#pragma once

#include <QApplication>
#include <utility>

namespace pelmora::widgets {

// Shows the hourglass from its making until end() or the end of the object, however the work
// inside ends. A wait that ends in a window or a message (a report's viewer, an error) ends it
// before that shows: the window answers, and the pointer over it is the arrow.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { end(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // Takes the hourglass away now; nothing more happens at the end of the object.
    void end()
    {
        if (std::exchange(m_shown, false))
            QApplication::restoreOverrideCursor();
    }

private:
    bool m_shown = true;
};

} // namespace pelmora::widgets
