/*
 * Sets a progress bar's highlight colour from a number with red in the lowest byte: 0x0000FF gives
 * pure red.
 */
#include "widgets/BarColor.h"

#include <QPalette>
#include <QProgressBar>

namespace pelmora::widgets {

void SetBarColor(QProgressBar* bar, quint32 colour)
{
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Highlight,
                     QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)));
    bar->setPalette(palette);
}

} // namespace pelmora::widgets
