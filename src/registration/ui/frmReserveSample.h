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

// The pick list of the user's pending sample IDs: those booked for the registration's batch
// number (the hand-off's RegistrationBatchText; the search narrows these only), then those booked
// without a batch, shown as "ALL-" and their booking group. A double click picks the sample ID
// (the last 8 characters of the row) into PickedReservedSampleId; Enter does nothing, and a double
// click on an empty list closes it without a result.
class frmReserveSample : public widgets::PickerDialog {
    Q_OBJECT
public:
    explicit frmReserveSample(shell::WindowContext& context);

    void cmdSearch_Click();

protected:
    void clearResult() override;
    bool takeRow(int row) override;

private:
    common::AppState& m_state;
    const QString m_batchText;
    QLineEdit* txtSearch;
};

} // namespace pelmora::registration::ui
