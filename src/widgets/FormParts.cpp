/*
 * Builds small ready-styled widgets for the forms, each with the owner passed in as its Qt parent,
 * which deletes it.
 */
#include "widgets/FormParts.h"

#include "widgets/NamedControl.h"

#include <QLabel>
#include <QToolButton>

namespace pelmora::widgets {

QToolButton* pictureButton(QWidget* owner, const char* name, QStyle::StandardPixmap picture, const QString& tip,
                           const QSize& fixedSize)
{
    auto* button = named(new QToolButton(owner), name);
    button->setToolTip(tip);
    button->setIcon(owner->style()->standardIcon(picture));
    button->setIconSize(QSize(24, 24));
    button->setFocusPolicy(Qt::StrongFocus);
    // A default QSize is -1 by -1 and so not valid, which leaves the size to the layout.
    if (fixedSize.isValid())
        button->setFixedSize(fixedSize);
    return button;
}

QLabel* redLabel(QWidget* owner, const char* name, const QString& text)
{
    auto* label = named(new QLabel(text, owner), name);
    label->setStyleSheet(QStringLiteral("color: #FF0000"));
    return label;
}

} // namespace pelmora::widgets
