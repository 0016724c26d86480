/*
 * Shows three buttons that lead to the booking windows and keeps those windows exclusive. The
 * click handlers pass a form name to openBookingWindow, which closes the menu and the other
 * booking forms, shows the chosen one through the window registry and then places it in the main
 * window.
 */
#include "booking/ui/frmMenuBatchReserve.h"

#include "shell/FormNames.h"
#include "shell/MainWindowPlacement.h"
#include "shell/WindowRegistry.h"
#include "widgets/NamedControl.h"
#include "widgets/Twips.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora::booking::ui {

namespace {

const QString kMenu = shell::forms::frmMenuBatchReserve;
const QStringList kBookingWindows = {shell::forms::frmReserveJBL, shell::forms::frmReserveJBI,
                                     shell::forms::frmReserveList};

} // namespace

frmMenuBatchReserve::frmMenuBatchReserve(shell::WindowContext& context) : m_windows(context.windows)
{
    setWindowTitle(QStringLiteral("MENU"));
    // At 96 dpi, 6180 by 4845 twips come to 412 by 323 pixels.
    setFixedSize(widgets::sizeOfTwips(6180, 4845, this));
    QFont big = font();
    big.setBold(true);
    big.setPointSize(12);
    const auto button = [&](const char* name, const char* caption) {
        auto* created = widgets::named(new QPushButton(QString::fromLatin1(caption), this), name);
        created->setFont(big);
        created->setFixedSize(widgets::sizeOfTwips(4575, 735, this));
        return created;
    };
    cmdReserveJBL = button("cmdReserveJBL", "Booking JBL Number");
    cmdReserveJBI = button("cmdReserveJBI", "Booking JBI Number");
    cmdReserveList = button("cmdReserveList", "Booking List");

    auto* layout = new QVBoxLayout(this);
    // This stretch and the equal one after the buttons share the spare height, which keeps the
    // group in the middle.
    layout->addStretch(1);
    for (QPushButton* choice : {cmdReserveJBL, cmdReserveJBI, cmdReserveList})
        layout->addWidget(choice, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    connect(cmdReserveJBL, &QPushButton::clicked, this, &frmMenuBatchReserve::cmdReserveJBL_Click);
    connect(cmdReserveJBI, &QPushButton::clicked, this, &frmMenuBatchReserve::cmdReserveJBI_Click);
    connect(cmdReserveList, &QPushButton::clicked, this, &frmMenuBatchReserve::cmdReserveList_Click);
}

void frmMenuBatchReserve::cmdReserveJBL_Click()
{
    openBookingWindow(shell::forms::frmReserveJBL);
}
void frmMenuBatchReserve::cmdReserveJBI_Click()
{
    openBookingWindow(shell::forms::frmReserveJBI);
}
void frmMenuBatchReserve::cmdReserveList_Click()
{
    openBookingWindow(shell::forms::frmReserveList);
}

void frmMenuBatchReserve::openBookingWindow(const QString& formName)
{
    // The menu is closed first; it goes when control returns to the event loop.
    auto* mainWindow = qobject_cast<QMainWindow*>(window());
    // The main window is looked up before the close, while the menu still has its parents, and the
    // registry is held in a local so that the rest does not go through the menu's member.
    shell::WindowRegistry& windows = m_windows;
    windows.close(kMenu);
    // The chosen form is skipped, so its own button does not close it when it is already open.
    for (const QString& other : kBookingWindows) {
        if (other != formName)
            windows.close(other);
    }
    QWidget* opened = windows.show(formName);
    if (!opened || !mainWindow)
        return;
    // Inside the MDI area the frame is what has to move, not the widget in it; a form without such
    // a frame is placed itself.
    auto* subWindow = qobject_cast<QMdiSubWindow*>(opened->parentWidget());
    shell::PlaceNearMiddle(subWindow ? static_cast<QWidget*>(subWindow) : opened, *mainWindow, 1, 120);
}

} // namespace pelmora::booking::ui
