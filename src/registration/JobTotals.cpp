#include "registration/JobTotals.h"

#include "registration/MoneyText.h"

namespace pelmora::registration {

JobTotals ComputeJobTotals(std::optional<double> lineTotal, const QString& discountText, const QString& vatText)
{
    if (!lineTotal)
        return {};
    const double total = *lineTotal;
    JobTotals shown;
    shown.total = MoneyText(total);

    const std::optional<double> discount = ShownNumber(discountText);
    const double net = discount ? total - total * (*discount / 100.0) : total;
    shown.netTotal = MoneyText(net);
    const double shownNet = ShownNumber(shown.netTotal).value_or(0.0);

    const std::optional<double> vatRate = ShownNumber(vatText);
    shown.vat = vatRate ? MoneyText(shownNet * (*vatRate / 100.0)) : QStringLiteral("0.00");
    const double shownVat = ShownNumber(shown.vat).value_or(0.0);

    shown.grand = MoneyText(shownNet + shownVat);
    return shown;
}

} // namespace pelmora::registration
