#pragma once

#include <QWidget>

namespace pelmora::booking::ui {

// A length of the booking windows' layout, given in twips (1/1440 inch), in pixels of the widget.
inline int pixels(const QWidget* widget, int twips)
{
    return twips * widget->logicalDpiX() / 1440;
}

inline QSize pixels(const QWidget* widget, int widthTwips, int heightTwips)
{
    return {pixels(widget, widthTwips), heightTwips * widget->logicalDpiY() / 1440};
}

} // namespace pelmora::booking::ui
