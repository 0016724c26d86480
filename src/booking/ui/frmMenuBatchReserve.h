#pragma once

#include <QWidget>

class QPushButton;

namespace pelmora::shell {
class WindowRegistry;
struct WindowContext;
}

namespace pelmora::booking::ui {

// The booking menu "MENU": one large button for each booking window. A choice closes the menu and
// the other booking windows, and shows the chosen one near the middle of the main window, so that
// one booking window is open at a time.
class frmMenuBatchReserve : public QWidget {
    Q_OBJECT
public:
    explicit frmMenuBatchReserve(shell::WindowContext& context);

    void cmdReserveJBL_Click();
    void cmdReserveJBI_Click();
    void cmdReserveList_Click();

private:
    void openBookingWindow(const QString& formName);

    shell::WindowRegistry& m_windows;
    QPushButton* cmdReserveJBL;
    QPushButton* cmdReserveJBI;
    QPushButton* cmdReserveList;
};

} // namespace pelmora::booking::ui
