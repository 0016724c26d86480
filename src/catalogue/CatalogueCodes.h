#pragma once

#include <QString>

namespace pelmora::db {
class NumberSeries;
class Transaction;
}

namespace pelmora::catalogue {

// The code series of the catalogue, drawn inside the transaction that writes the code.

// Item codes: the first six characters of the item category's code, "-" and a running number of
// at least four digits that counts in twos from 0001 (0001, 0003, 0005, ...). A category's series
// takes the highest number among the codes of its items and among every code that begins with its
// prefix, so that two categories whose codes begin alike never hand out one code twice; a code that
// does not end in four digits or more has no place in the series.
const db::NumberSeries& itemCodes();
QString NextItemCode(db::Transaction& writing, qint64 itemTypeId);

// Group codes: "LT-GRP" and a running number of at least four digits, the numeric highest + 1
// (LT-GRP9999 is followed by LT-GRP10000).
const db::NumberSeries& groupCodes();
QString NextGroupCode(db::Transaction& writing);

} // namespace pelmora::catalogue
