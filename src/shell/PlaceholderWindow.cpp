/*
 * Builds a window whose layout holds one centred label, and gives it a fixed suggested size.
 */
#include "shell/PlaceholderWindow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelmora::shell {

PlaceholderWindow::PlaceholderWindow(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("This screen is not available yet."), this);
    note->setObjectName(QStringLiteral("lblNotAvailable"));
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
}

// Without this override the hint would come from the layout, hardly larger than the label.
QSize PlaceholderWindow::sizeHint() const
{
    return {640, 420};
}

} // namespace pelmora::shell
