#pragma once

#include <QList>

class QWidget;

namespace pelmora::shell {

// The top-level windows that the program has opened: those of the window registry and the report
// viewers. LOGOUT, EXIT and the main window's close box close these, and no other widget of the
// process. A window leaves the list when it is destroyed.
class OpenedWindows {
public:
    static void add(QWidget* window);
    // The windows still shown, in the order they were opened.
    static QList<QWidget*> shown();
};

} // namespace pelmora::shell
