#pragma once

#include <QtGlobal>

namespace pelmora::db {
class Query;
}

namespace pelmora::bench {

// Reads every row of an executed query and touches every cell, as a screen filling a list does;
// returns the number of cells that held a value (for benchmark::DoNotOptimize).
qint64 readAll(db::Query& query);

} // namespace pelmora::bench
