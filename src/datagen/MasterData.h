#pragma once

#include "datagen/Catalogue.h"

namespace pelmora::db {
class Database;
}

namespace pelmora::datagen {

class Random;
class Tally;

// Writes the master data of a busy laboratory inside the caller's transaction: sections, staff of
// every role (a section manager, team leaders and analysts per laboratory section), countries,
// cities, currencies, about 2,000 customers, the holidays of every year from the first to the
// last day, commodities, sample types, containers, instruments, methods, about 800 analysis items
// and 120 item groups with their members, MRL matrices with values, ISO marks with their items.
// Ids follow the highest stored ones; codes are the generator's own.
Catalogue WriteMasterData(db::Database& db, Random& random, const QDate& from, const QDate& until, Tally& tally);

// The next id of a table: one past the highest stored.
qint64 NextId(db::Database& db, const QString& table);

} // namespace pelmora::datagen
