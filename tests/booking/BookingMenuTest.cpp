/*
 * Walks through the reservation menu three times in one session and checks that choosing an entry
 * closes the menu and leaves just the chosen booking window open.
 */
#include "BookingWindowFixture.h"

#include <QPushButton>

using namespace pelmora;

namespace {

class BookingMenuTest : public booking::test::BookingWindowTest {};

TEST_F(BookingMenuTest, AChoiceClosesTheMenuAndLeavesExactlyOneBookingWindowOpen)
{
    const QStringList bookingWindows = {"frmReserveJBL", "frmReserveJBI", "frmReserveList"};
    const struct {
        const char* button;
        QString opened;
    } cases[] = {
        {"cmdReserveJBL", "frmReserveJBL"}, {"cmdReserveJBI", "frmReserveJBI"}, {"cmdReserveList", "frmReserveList"}};
    for (const auto& c : cases) {
        // The screen that the previous choice left open, as the menu finds it when opened again.
        QWidget* menu = registry->show("frmMenuBatchReserve");
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->windowTitle(), "MENU");
        child<QPushButton>(menu, c.button)->click();
        // Pending events are run first, so that a close or open that was posted has taken effect
        // before the registry is asked.
        QApplication::processEvents();

        EXPECT_FALSE(registry->isOpen("frmMenuBatchReserve")) << c.button;
        for (const QString& window : bookingWindows)
            EXPECT_EQ(registry->isOpen(window), window == c.opened) << c.button << " " << window.toStdString();
    }
    // The list was the last choice, so its window is still open here and find() can return it.
    EXPECT_EQ(registry->find("frmReserveList")->windowTitle(), "Booking List For Batch No. / Sample ID");
}

} // namespace
