#pragma once

#include <QWidget>

namespace pelmora::shell {

// A window that stands in for a screen not built yet: it carries the screen's form name and
// caption, so that the toolbar commands open, place and close it like the real one, and says in
// one line that the screen is not available yet.
class PlaceholderWindow : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderWindow(QWidget* parent = nullptr);
    QSize sizeHint() const override;
};

} // namespace pelmora::shell
