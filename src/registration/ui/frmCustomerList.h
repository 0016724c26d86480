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

// The customer picker: the active customers, searched by code, name and second name, picked by a
// click, a double click or Enter into the twelve PickedCustomer* values. A pick hides the picker
// and keeps it with its search texts, rows and sort; the next opening shows it so, without a new
// search. Cancel or the close box ends it, and the next opening starts afresh: with the hand-off's
// CustomerSearchText searched at once, or empty with the focus in the name box.
class frmCustomerList : public widgets::PickerDialog {
    Q_OBJECT
public:
    explicit frmCustomerList(shell::WindowContext& context);

    void cms_cus_search_Click();
    void Command2_Click();

protected:
    void clearResult() override;
    bool takeRow(int row) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    common::AppState& m_state;
    QLineEdit* txt_cus_code;
    QLineEdit* txt_cus_name;
    QLineEdit* txt_cus_name2;
};

} // namespace pelmora::registration::ui
