#pragma once

#include "registration/JobHeader.h"

#include <QFrame>
#include <optional>

class QLabel;
class QLineEdit;

namespace pelmora::widgets {
class FieldCheck;
}

namespace pelmora::registration::ui {

// The totals panel (Picture2): discount and VAT rates with the total, net total, VAT and grand
// total of the job. The totals follow every change of the rates and of the job's line total. A
// click on the panel's background asks to close the window.
class TotalsPanel : public QFrame {
    Q_OBJECT
public:
    explicit TotalsPanel(QWidget* parent = nullptr);

    // The rates of a new job: discount "0.000000", VAT "7".
    void clear();
    // Shows the totals of the job's line total (nothing: the rate cannot convert the lines).
    void showJobTotal(std::optional<double> lineTotal);
    // The VAT and discount rates of a stored job, recomputed.
    void showRates(double vat, double discount);
    // Puts a discount into the discount box and recomputes.
    void setDiscount(const QString& discountText);
    // Recomputes the totals from the last line total and the rates typed.
    void ComputeJobTotals();
    // SAVE's reading of the rates: the discount and VAT as numbers from 0 to 100 (empty reads 0).
    void readRates(widgets::FieldCheck& check, JobHeader& header);

signals:
    void closeRequested();
    // A rate was edited by the user or the window.
    void edited();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // A rate box was edited: a number (or nothing) recomputes; anything else is refused.
    void checkRate(QLineEdit* box, const QString& word);

    std::optional<double> m_lineTotal = 0.0;

    // The named controls (the tests find them by objectName).
    QLineEdit* txt_reg_DIS;
    QLineEdit* txt_reg_VAT;
    QLabel* lbl_reg_total;
    QLabel* lbl_reg_net_total;
    QLabel* txt_reg_VATX;
    QLabel* lbl_reg_grand;
};

} // namespace pelmora::registration::ui
