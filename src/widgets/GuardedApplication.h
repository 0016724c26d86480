#pragma once

#include <QApplication>

namespace pelmora::widgets {

// The program's application object: an exception that escapes an event handler is logged and
// reported instead of ending the program with the user's unsaved work.
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace pelmora::widgets
