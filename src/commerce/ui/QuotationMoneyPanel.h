#pragma once

#include "commerce/QuotationMoney.h"

#include <QFrame>

class QLabel;
class QLineEdit;

namespace pelmora::commerce::ui {

// The money of the quotation below its grid: the lines' total, the number of samples and the
// total for all of them, the discount and net total, the VAT and the grand total. The figures
// follow every change of the three boxes; a box that holds no number is refused with its word and
// emptied, and the figures keep their last values.
class QuotationMoneyPanel : public QFrame {
    Q_OBJECT
public:
    explicit QuotationMoneyPanel(QWidget* parent = nullptr);

    // The defaults of a new quotation: discount "0.00", VAT "7", one sample.
    void reset();
    // Shows the lines' total and recomputes.
    void showTotal(Cents total);
    void ComputeQuotationTotals();
    // The figures as shown.
    QuotationTotals shownTotals() const;

    QLineEdit* txt_sample_qty;
    QLineEdit* txt_quo_DIS;
    QLineEdit* txt_quo_VAT;
    QLabel* lbl_quo_total;
    QLabel* lbl_qty_total;
    QLabel* lbl_quo_net_total;
    QLabel* lbl_quo_VATX;
    QLabel* lbl_quo_grand;

private:
    void checkBox(QLineEdit* box, const QString& word);

    Cents m_total = 0;
    QString m_discountShown = QStringLiteral("0.00");   // the discount's amount of the figures shown
};

} // namespace pelmora::commerce::ui
