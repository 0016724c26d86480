/*
 * Works out a job's money texts one after the other, reading the net total and the VAT back from
 * their shown text before they are used further.
 */
#include "registration/JobTotals.h"

#include "common/MoneyText.h"

namespace pelmora::registration {

JobTotals ComputeJobTotals(std::optional<double> lineTotal, const QString& discountText, const QString& vatText)
{
    if (!lineTotal)
        return {};
    const double total = *lineTotal;
    JobTotals shown;
    shown.total = common::MoneyText(total);

    const std::optional<double> discount = common::ShownNumber(discountText);
    // For a total of 200 and a discount of 10 the net is 200 - 200 x 0.10 = 180; a VAT of 7 then
    // gives 12.60 and a grand total of 192.60.
    const double net = discount ? total - total * (*discount / 100.0) : total;
    shown.netTotal = common::MoneyText(net);
    const double shownNet = common::ShownNumber(shown.netTotal).value_or(0.0);

    const std::optional<double> vatRate = common::ShownNumber(vatText);
    shown.vat = vatRate ? common::MoneyText(shownNet * (*vatRate / 100.0)) : QStringLiteral("0.00");
    const double shownVat = common::ShownNumber(shown.vat).value_or(0.0);

    shown.grand = common::MoneyText(shownNet + shownVat);
    return shown;
}

} // namespace pelmora::registration
