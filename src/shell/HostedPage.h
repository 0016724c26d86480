#pragma once

#include <QWidget>

namespace pelmora::shell {

// A page that a module lends to another module's window (WindowRegistrar::registerPage). The host
// calls pageShown() each time the page's tab becomes the current one, so that a page that reads
// its lists afresh on entry can do so; other pages need not override it.
class HostedPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void pageShown() {}
};

} // namespace pelmora::shell
