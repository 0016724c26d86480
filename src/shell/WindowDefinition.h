#pragma once

#include <QString>

namespace pelmora::shell {

enum class WindowKind {
    Child,    // lives in the main window's client area and closes with it
    TopLevel, // an ordinary window of its own
};

// What the shell knows of a window before it exists: its form name (objectName), its caption, its
// kind, and whether the toolbar commands close it when another main screen opens.
struct WindowDefinition {
    QString formName;
    QString caption;
    WindowKind kind = WindowKind::Child;
    bool managed = false;
};

} // namespace pelmora::shell
