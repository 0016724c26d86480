/*
 * Works out what a group line costs and which status its members give it, all on records in
 * memory.
 */
#include "workflow/GroupLinePricing.h"

#include <algorithm>
#include <cmath>

namespace pelmora::workflow {

qint64 RoundHalfToEven(double price)
{
    // A half is exact in a double, so == is reliable: 12.5 / 2 = 6.25 rounds to 6 and gives 12,
    // 13.5 / 2 = 6.75 rounds to 7 and gives 14.
    if (std::fabs(price - std::trunc(price)) == 0.5)
        return qint64(2.0 * std::round(price / 2.0));
    return qint64(std::round(price));
}

double RoundMoney(double value)
{
    return std::round(value * 100.0) / 100.0;
}

void PriceGroupLine(TestLineRecord& line, double groupPrice, double memberSum)
{
    line.PriceGroup = groupPrice;
    if (line.CountGroup == line.DetailCount()) {
        line.Amount = groupPrice;
        line.PirceGroupType = QStringLiteral("Y");
    } else {
        // With a group price of 100, a memberSum of 80 charges 80 and one of 130 charges 100.
        line.Amount = std::min(groupPrice, memberSum);
        line.PirceGroupType = QStringLiteral("N");
    }
}

double MemberAmountSum(const TestLineRecord& line)
{
    double sum = 0;
    for (const TestDetailRecord& member : line.Details)
        sum += double(member.Amount);
    return sum;
}

void RollUpGroupStatus(QList<TestLineRecord>& lines, const QString& code)
{
    const QString cancelled = QStringLiteral("C");
    for (TestLineRecord& line : lines) {
        // all_of is true for an empty list, so without this skip every line without members would
        // get code.
        if (line.Details.isEmpty())
            continue;
        const bool all = std::all_of(line.Details.cbegin(), line.Details.cend(), [&](const TestDetailRecord& member) {
            const QString status = member.Status.trimmed();
            return status == code || status == cancelled;
        });
        if (all)
            line.Status = code;
    }
}

} // namespace pelmora::workflow
