#pragma once

#include <QList>
#include <QStyle>

namespace pelmora::frame {

// The pictures of the toolbar buttons, numbered from 1 as the toolbar design gives them:
// ImageList1 holds the 31 pictures of the ordinary toolbars, ImageList2 the 18 of the demo mode.
const QList<QStyle::StandardPixmap>& ImageList1();
const QList<QStyle::StandardPixmap>& ImageList2();

// Picture number of a list; an empty icon for a number that the list does not hold.
QIcon pictureOf(const QList<QStyle::StandardPixmap>& list, int number, const QStyle* style);

} // namespace pelmora::frame
