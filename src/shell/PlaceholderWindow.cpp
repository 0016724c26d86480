#include "shell/PlaceholderWindow.h"

namespace pelmora::shell {

PlaceholderWindow::PlaceholderWindow(QWidget* parent) : QWidget(parent)
{
    resize(640, 420);
}

} // namespace pelmora::shell
