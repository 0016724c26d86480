#pragma once

#include <QWidget>

namespace pelmora::shell {

// An empty window that stands in for a screen not built yet: it carries the screen's form name
// and caption, so that the toolbar commands open, place and close it like the real one.
class PlaceholderWindow : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderWindow(QWidget* parent = nullptr);
};

} // namespace pelmora::shell
