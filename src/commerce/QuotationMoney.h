#pragma once

#include "commerce/QuotationRecord.h"

#include <QString>

// The money of a quotation: the lines' total, the total for all samples, the discount, the net
// total, the VAT and the grand total. Amounts are whole cents; every figure is computed from the
// two-decimal figure shown before it, rounded half away from zero, so that the shown figures add up.
namespace pelmora::commerce {

using Cents = qint64;

// An amount to whole cents, halves away from zero (0.005 gives 1 cent, -0.005 gives -1).
Cents ToCents(double amount);
// "#,##0.00": thousands grouped, two decimals.
QString CentsText(Cents amount);

// True when a number box of the panel (discount, VAT, samples, the group price) holds nothing or
// a number read strictly in the C locale: the key check and SAVE read the boxes alike.
bool IsQuotationNumber(const QString& text);

// The sum of the lines' charged amounts (a group counts its amount, not its members' prices).
Cents LinesTotal(const QList<workflow::TestLineRecord>& lines);

struct QuotationTotals {
    QString total;    // lbl_quo_total
    QString qtyTotal; // lbl_qty_total: the total times the number of samples
    QString netTotal; // lbl_quo_net_total
    QString vat;      // lbl_quo_VATX
    QString grand;    // lbl_quo_grand
    QString discount; // the discount's amount: the total for all samples less the net total
    bool operator==(const QuotationTotals&) const = default;
};

// The three number boxes of the panel: the discount and VAT rates and the number of samples.
struct QuotationMoneyBoxes {
    QString discount;
    QString vat;
    QString samples;
};

// The boxes as a load shows a stored quotation: the rates to six decimals without trailing zeros
// (no discount shows "0.00"), the number of samples (empty when none is stored).
QuotationMoneyBoxes StoredMoneyBoxes(const StoredQuotation& quotation);

// The panel's figures for a line total and the three boxes as typed. An empty samples box counts
// as one sample, an empty discount as none, an empty VAT box as no VAT; a box that holds no number
// counts as empty (the window refuses it before it asks).
QuotationTotals ComputeQuotationTotals(Cents total, const QString& samplesText, const QString& discountText,
                                       const QString& vatText);

} // namespace pelmora::commerce
