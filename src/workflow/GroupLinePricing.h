#pragma once

#include "workflow/TestLineRecord.h"

// The price and status rules of a group line: what a group of analyses is charged, and the status
// that its member items give it.
namespace pelmora::workflow {

// A member item's price in whole currency units: halves go to the even neighbour (12.5 gives 12,
// 13.5 gives 14).
qint64 RoundHalfToEven(double price);

// A sum of prices to whole cents, as money is added up in the program.
double RoundMoney(double value);

// Prices a group line. PriceGroup is the group's catalogue price. A line that holds every item of
// its group (DetailCount equal to CountGroup) is charged the group price ("Y"); a partial one the
// smaller of memberSum and the group price ("N").
void PriceGroupLine(TestLineRecord& line, double groupPrice, double memberSum);

// The sum of a group line's member amounts, in whole units.
double MemberAmountSum(const TestLineRecord& line);

// Gives code to every line with members whose members are all code or "C" (cancelled); other
// lines keep their status.
void RollUpGroupStatus(QList<TestLineRecord>& lines, const QString& code);

} // namespace pelmora::workflow
