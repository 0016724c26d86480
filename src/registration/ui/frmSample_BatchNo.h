#pragma once

#include "widgets/PickerDialog.h"

class QLineEdit;
class QRadioButton;

namespace pelmora::common {
struct AppState;
}
namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::registration::ui {

// The job pick list of the registration: the jobs of the registration's kind that have a line,
// received in the last two months or holding a sample ID, narrowed by customer name; a double click
// or Enter picks the batch number into PickedJobBatchNo. Sorted by any column, "Receive Date" as a
// date, at first by batch number, newest first.
class frmSample_BatchNo : public widgets::PickerDialog {
    Q_OBJECT
public:
    explicit frmSample_BatchNo(shell::WindowContext& context);

    void cmd_job_search_Click();
    void Option1_Click();
    void Option2_Click();

protected:
    void clearResult() override;
    bool takeRow(int row) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillJobList(const std::optional<QString>& sampleNo);

    common::AppState& m_state;
    const QString m_kind;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLineEdit* msk_reg_batch_no;
    QLineEdit* txt_job_cus;
};

} // namespace pelmora::registration::ui
