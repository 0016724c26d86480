#pragma once

#include <QSize>
#include <QString>
#include <QStyle>

class QLabel;
class QToolButton;
class QWidget;

// The small standard parts of the forms.
namespace pelmora::widgets {

// A button of a form's button row that shows a picture of the style (24 pixels square) and says
// in its tip what it does; it takes the focus from Tab and from a click. A valid fixedSize fixes
// the button's size.
QToolButton* pictureButton(QWidget* owner, const char* name, QStyle::StandardPixmap picture, const QString& tip,
                           const QSize& fixedSize = {});

// The size of the picture buttons beside an editing grid.
inline constexpr QSize kGridButtonSize(40, 36);

// A label in red: a warning or a remark that the form wants seen.
QLabel* redLabel(QWidget* owner, const char* name, const QString& text = {});

} // namespace pelmora::widgets
