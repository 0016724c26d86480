#pragma once

#include "registration/SampleRecord.h"

namespace pelmora::db {
class Database;
}

namespace pelmora::registration {

enum class MrlRefreshResult {
    Refreshed,      // some line or member item took new values
    NothingChanged, // every value was the matrix's already
    Approved,       // a line or member of the sample's number is approved, finished or expired: nothing changed
    NoMatrix,       // the sample has no MRL matrix: nothing changed
};

// REFRESH of a sample's MRL values from its matrix, in memory only: an item line of the matrix
// takes the matrix's values of its item; a member item of a group line of the matrix takes the
// values of that group and item. Lines of another matrix or none keep their values. Reads the
// matrix's value rows once.
MrlRefreshResult RefreshMrlValues(db::Database& db, SampleRecord& sample, std::optional<qint64> matrixId);

} // namespace pelmora::registration
