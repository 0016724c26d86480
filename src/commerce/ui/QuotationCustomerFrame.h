#pragma once

#include "commerce/QuotationRecord.h"

#include <QGroupBox>

class QLineEdit;
class QPushButton;

namespace pelmora::commerce::ui {

// The frame "Customer" of the quotation: the code, the addressee, contact, address and numbers,
// and the customer's id and alternatives behind them. Each of the three toggles is shown while the
// customer has a second name, contact or address, and switches its box between the two.
class QuotationCustomerFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit QuotationCustomerFrame(QWidget* parent = nullptr);

    // No customer: every box empty, the toggles hidden.
    void clear();
    // The customer fills the boxes, its id and alternatives, and shows its toggles.
    void showCustomer(const QuotationCustomer& customer);
    // The boxes of a stored quotation: what was addressed then, with the customer's alternatives.
    void showStored(const StoredQuotation& quotation);
    // A code that found no customer: the code, addressee, contact, numbers and address emptied,
    // and no customer chosen.
    void clearFound();

    std::optional<qint64> customerId() const { return m_customer.Id; }

    QLineEdit* txt_quo_code;
    QPushButton* Command3;
    QLineEdit* txt_quo_to;
    QPushButton* cmd_quo_to;
    QLineEdit* txt_quo_attn;
    QPushButton* cmd_quo_con;
    QLineEdit* txt_quo_add;
    QPushButton* cmd_quo_add;
    QLineEdit* txt_quo_tel;
    QLineEdit* txt_quo_fax;
    QLineEdit* txt_quo_mobile;

private:
    void showToggles();

    QuotationCustomer m_customer;
};

} // namespace pelmora::commerce::ui
