#pragma once

#include "widgets/PickerDialog.h"

class QLineEdit;

namespace pelmora::common {
struct AppState;
}
namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::registration::ui {

// The pick list of batch numbers of one series (the hand-off's BookingRegisFlag): for the RECEIPT
// registration (ReceiptMode) the user's own pending batch bookings, otherwise every batch number
// of the series in use. Its search opens at the current fiscal year ("62%"); a double click or
// Enter picks into PickedReservedBatchNo, and a pick on an empty list closes it without a result.
class frmReserveBatchno : public widgets::PickerDialog {
    Q_OBJECT
public:
    explicit frmReserveBatchno(shell::WindowContext& context);

    void cmdSearch_Click();

protected:
    void clearResult() override;
    bool takeRow(int row) override;

private:
    common::AppState& m_state;
    const QString m_kind;
    const bool m_receiptMode;
    QLineEdit* txtSearch;
};

} // namespace pelmora::registration::ui
