/*
 * Converts twips to pixels as twips * dpi / 1440, with the dpi taken from the widget or else from
 * the primary screen.
 */
#include "widgets/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace pelmora::widgets {

namespace {

constexpr int kTwipsPerInch = 1440;
constexpr int kDefaultDpi = 96;

// Takes the QScreen getter to call, so both axes share the rounding to a whole dpi and the
// fallback.
int primaryScreenDpi(qreal (QScreen::*dpi)() const)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound((screen->*dpi)()) : kDefaultDpi;
}

} // namespace

int widthOfTwips(int twips, const QWidget* widget)
{
    const int dpi = widget ? widget->logicalDpiX() : primaryScreenDpi(&QScreen::logicalDotsPerInchX);
    // Multiplies first, for the integer division drops the fraction: 1000 twips at 96 dpi are
    // 96000 / 1440, so 66 pixels.
    return twips * dpi / kTwipsPerInch;
}

int heightOfTwips(int twips, const QWidget* widget)
{
    const int dpi = widget ? widget->logicalDpiY() : primaryScreenDpi(&QScreen::logicalDotsPerInchY);
    return twips * dpi / kTwipsPerInch;
}

QSize sizeOfTwips(int widthTwips, int heightTwips, const QWidget* widget)
{
    return {widthOfTwips(widthTwips, widget), heightOfTwips(heightTwips, widget)};
}

} // namespace pelmora::widgets
