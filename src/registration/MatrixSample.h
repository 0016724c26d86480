#pragma once

#include "registration/CatalogueReader.h"
#include "workflow/TestLineRecord.h"

// The lines of a sample built in one step from an MRL matrix.
namespace pelmora::registration {

// One item line for every single item that the matrix lists (in name order), then one group line
// for every group that it lists, whose members are the group's items that hold value rows under
// that group in the matrix (in name order). Every line carries the matrix's values; an item
// without a value row gets none. Items are numbered 1..k, members continue from k + 1, group
// lines take 0. A group line is charged as the sum of its members' amounts ("N"). Reads the
// catalogue in a fixed number of queries; writes nothing.
QList<workflow::TestLineRecord> MatrixSampleLines(CatalogueReader& catalogue, qint64 matrixMrlId);

} // namespace pelmora::registration
