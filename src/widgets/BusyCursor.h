#pragma once

#include <QApplication>

namespace pelmora::widgets {

// Shows the hourglass for the lifetime of the object, however the work inside ends.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace pelmora::widgets
