#pragma once

#include <QString>
#include <optional>

// The money totals of a job: total, net total after the discount, VAT on the net total, and the
// grand total, each as the window shows it.
namespace pelmora::registration {

struct JobTotals {
    QString total;    // lbl_reg_total
    QString netTotal; // lbl_reg_net_total
    QString vat;      // txt_reg_VATX
    QString grand;    // lbl_reg_grand

    bool operator==(const JobTotals&) const = default;
};

// The totals of a line total T in the job's currency, with the discount and VAT percentages as
// typed (an empty box means none): net = T - T x discount / 100; the VAT is taken from the net
// total as shown and the grand total is the sum of the shown net total and shown VAT, so that the
// three shown amounts always add up. Without a line total (the exchange rate cannot convert the
// lines) every total is empty. A percentage that is not a number counts as none.
JobTotals ComputeJobTotals(std::optional<double> lineTotal, const QString& discountText, const QString& vatText);

} // namespace pelmora::registration
