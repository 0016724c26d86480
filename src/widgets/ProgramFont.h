#pragma once

#include <QFont>

namespace pelmora::widgets {

// The forms and the widths of their list columns were laid out for Tahoma 8 points. Where the
// Tahoma-metric faces are installed (Debian's fonts-wine keeps them in a folder of its own, which
// fontconfig does not know), they are registered with the application and become its font; where
// they are not, the platform's font stays and the column widths still fit their headings (see
// ColumnFit). Call once, after the QApplication is made. Returns whether Tahoma is in use.
bool UseProgramFont();

// The Tahoma that a form or list sets on itself, whichever font the program uses: the lists take
// 8 points; some forms and their notes 8.25 points bold.
QFont formFont(qreal points = 8);
QFont boldFormFont(qreal points = 8.25);

} // namespace pelmora::widgets
