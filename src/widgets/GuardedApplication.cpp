/*
 * Wraps event delivery in a catch-all, so that an exception from a handler is reported here and
 * the event loop can go on.
 */
#include "widgets/GuardedApplication.h"

#include "widgets/RunAction.h"

namespace pelmora::widgets {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUnexpectedException(receiver ? receiver->metaObject()->className() : "event loop");
        return false;
    }
}

} // namespace pelmora::widgets
