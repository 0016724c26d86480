#pragma once

#include <QMargins>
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

// The space between the rows of boxes on the screens of many rows, which the old layouts set a box
// of 21 pixels every 24: close enough that such a screen fits a laptop's work area, far enough
// apart to be read.
inline constexpr int kCloseRowSpacing = 3;
// The margins inside the frames and panels of such a screen.
inline constexpr QMargins kCloseMargins(6, 4, 6, 4);

// A label in red: a warning or a remark that the form wants seen.
QLabel* redLabel(QWidget* owner, const char* name, const QString& text = {});

} // namespace pelmora::widgets
