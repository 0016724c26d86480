#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pelmora::common {
struct AppState;
}
namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::commerce::ui {

// "Price List Update": shows the date from which the price lists apply and sets a new one (today's
// server date offered). OK stores a valid date and closes; Cancel and the close box write nothing.
class frmPriceDate : public QDialog {
    Q_OBJECT
public:
    explicit frmPriceDate(shell::WindowContext& context);

    void cmd_OK_Click();

private:
    common::AppState& m_state;
    QLabel* lbl_price_date;
    QLineEdit* msk_price_date;
    QPushButton* cmd_OK;
    QPushButton* cmd_Cancel;
};

} // namespace pelmora::commerce::ui
