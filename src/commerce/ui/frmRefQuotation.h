#pragma once

#include "widgets/PickerDialog.h"

class QLineEdit;
class QToolButton;

namespace pelmora::common {
struct AppState;
}
namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::commerce::ui {

// The quotation reference picker: every quotation, highest number first, searched by number and
// customer name; a double click or Enter picks the number into PickedQuotationRef.
class frmRefQuotation : public widgets::PickerDialog {
    Q_OBJECT
public:
    explicit frmRefQuotation(shell::WindowContext& context);

    void command1_Click();

protected:
    void clearResult() override;
    bool takeRow(int row) override;

private:
    common::AppState& m_state;
    QLineEdit* txt_quo_ref;
    QLineEdit* txt_quo_cus;
    QToolButton* command1;
};

} // namespace pelmora::commerce::ui
