#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace pelmora::common {
struct AppState;
}
namespace pelmora::shell {
class WindowRegistry;
struct WindowContext;
}

namespace pelmora::booking {
struct BookingSearch;
}

namespace pelmora::booking::ui {

class BookingLinesModel;

// "Booking List For Batch No. / Sample ID": the pending bookings of a series, narrowed by batch and
// sample-ID patterns, booking days and booker, with their totals. It searches whenever it becomes
// the active window again, by its button and by Enter in its boxes (Enter in the first date box
// moves on to the second). A double click or Enter on a sample-ID row opens the booking edit
// dialog for that row's batch (or group) and series, and searches again when it closes.
class frmReserveList : public QWidget {
    Q_OBJECT
public:
    explicit frmReserveList(shell::WindowContext& context);

    QSize sizeHint() const override;

    void RefreshBookingList();
    void lsvBooking_DblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void fillBookers();
    // The search from the boxes; nothing after the warning of a date box that holds no date.
    std::optional<BookingSearch> readSearch();
    // Searches when the window returns as the active one among the main window's windows.
    void watchActivation();
    void subWindowActivated(QMdiSubWindow* active);

    common::AppState& m_state;
    shell::WindowRegistry& m_windows;
    BookingLinesModel* m_model;
    bool m_listedOnce = false;
    QPointer<QMdiSubWindow> m_lastActive;

    QLineEdit* mskBatchNo;
    QLineEdit* mskDateFrom;
    QLineEdit* mskDateTo;
    QLineEdit* mskSample;
    QComboBox* dbcboStaff;
    QRadioButton* optJBL;
    QRadioButton* optJBI;
    QPushButton* cmd_st_search;
    QTreeView* lsvBooking;
    QLabel* lblTotalBatch;
    QLabel* lblTotalSample;
};

} // namespace pelmora::booking::ui
