#pragma once

#include <QSize>

class QWidget;

namespace pelmora::widgets {

// The windows' layouts give their lengths in twips (1/1440 inch). These give them in pixels at the
// logical dots per inch of the widget's screen (96 on most desktops, 15 twips a pixel), or of the
// primary screen where no widget is at hand (a list's table of columns); with no screen, at 96.
int widthOfTwips(int twips, const QWidget* widget = nullptr);
int heightOfTwips(int twips, const QWidget* widget = nullptr);
QSize sizeOfTwips(int widthTwips, int heightTwips, const QWidget* widget = nullptr);

} // namespace pelmora::widgets
