#pragma once

#include "booking/BookingStore.h"

#include <QDate>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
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

namespace pelmora::booking::ui {

class BookingLinesModel;

// The job series that a booking window books numbers of.
struct BookingSeries {
    QString kind; // "L" (JBL) or "I" (JBI)
    // JBI: one batch number typed per SAVE, any of them may be withdrawn; JBL: a count of generated
    // batch numbers, only the highest may be withdrawn.
    bool typedBatchNumbers = false;
};

// A booking window of one series ("Booking JBL Number", "Booking JBI Number"): books batch numbers
// (mode "BATCH NO.") or a run of sample IDs for a batch number in use or without one (mode
// "SAMPLE ID") on the booking date that the server gave at opening, NEW or a mode switch; lists
// the pending bookings of the series by day with their totals; withdraws the user's own bookings
// (anyone's for SystemSupport) under the rules of the series. Enter saves in the boxes of the count and
// checks the batch box.
class frmReserveNumbers : public QWidget {
    Q_OBJECT
public:
    frmReserveNumbers(shell::WindowContext& context, BookingSeries series);

    QSize sizeHint() const override;

    void optBatchNo_Click();
    void optSampleNo_Click();
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdDel_Click();
    void cmd_lov_batch_no_Click();
    void mskBatchNo_Enter();

protected:
    // A total box left with a text that is no number says so and takes the focus back.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void ResetBookingInputs();
    void FillBookingList();
    void saveBatchNumbers();
    void saveTypedBatchNumber();
    void saveSampleIds();
    // The count of a total box, or nothing after the box's message (the focus then is in it).
    std::optional<int> readCount(QLineEdit* box, const QString& missing);
    void focusBack(QLineEdit* box);

    common::AppState& m_state;
    shell::WindowRegistry& m_windows;
    const BookingSeries m_series;
    BookingStore m_store;
    QDate m_bookingDate;
    BookingLinesModel* m_model;

    QRadioButton* optBatchNo;
    QRadioButton* optSampleNo;
    QLineEdit* txtTotalBatchNo = nullptr; // JBL
    QLineEdit* mskBatchNoJBI = nullptr;   // JBI
    QLineEdit* txtTotalSample;
    QLineEdit* mskBatchNo;
    QPushButton* cmd_lov_batch_no;
    QLabel* txtBookingDate;
    QLabel* txtBookBy;
    QTreeView* lsvBookings;
    QLabel* lblListBatchTotal;
    QLabel* lblListSampleTotal;
    QPushButton* cmdNew;
    QPushButton* cmdSave;
    QPushButton* cmdDel;
};

} // namespace pelmora::booking::ui
