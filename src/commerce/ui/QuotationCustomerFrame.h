#pragma once

#include "commerce/QuotationRecord.h"
#include "commerce/QuotationSaveChecks.h"

#include <QGroupBox>

class QLineEdit;
class QPushButton;

namespace pelmora::commerce::ui {

// The frame "Customer" of the quotation: the code, the addressee, contact, address and numbers,
// and the customer's id and alternatives behind them. Each of the three toggles is shown while the
// customer has a second name, contact or address, and switches its box between the two. Enter in
// the code asks for the customer of that code, "..." for the customer picker; Enter in another box
// goes on to the next.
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

    // The customer and what is addressed, into the draft.
    void writeInto(QuotationDraft& draft) const;
    // The focus to the box of a refused field (the address).
    void focusOn(QuotationField field);

signals:
    // Enter in the code box, with the code typed (trimmed).
    void codeEntered(const QString& code);
    // The customer picker asked for.
    void pickClicked();
    // The user typed into a box.
    void edited();

private:
    void showToggles();

    QuotationCustomer m_customer;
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
};

} // namespace pelmora::commerce::ui
