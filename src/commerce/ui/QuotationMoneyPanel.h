#pragma once

#include "commerce/QuotationMoney.h"
#include "commerce/QuotationRecord.h"
#include "commerce/QuotationSaveChecks.h"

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
    // The figures as shown.
    QuotationTotals shownTotals() const;
    // The discount, VAT and number of samples of a stored quotation.
    void showStored(const StoredQuotation& quotation);
    // A customer's special discount (none: the box emptied, then "0.00"), and the figures again.
    void showDiscount(const std::optional<double>& percent);
    // The discount, VAT and number of samples as typed, into the draft.
    void writeInto(QuotationDraft& draft) const;
    // The focus to the box of a refused figure, its text selected.
    void focusOn(QuotationField field);

signals:
    // The user typed into a box.
    void edited();

private:
    void ComputeQuotationTotals();
    void checkBox(QLineEdit* box, const QString& word);

    Cents m_total = 0;
    QString m_discountShown = QStringLiteral("0.00"); // the discount's amount of the figures shown
    QLineEdit* txt_sample_qty;
    QLineEdit* txt_quo_DIS;
    QLineEdit* txt_quo_VAT;
    QLabel* lbl_quo_total;
    QLabel* lbl_qty_total;
    QLabel* lbl_quo_net_total;
    QLabel* lbl_quo_VATX;
    QLabel* lbl_quo_grand;
};

} // namespace pelmora::commerce::ui
