#pragma once

#include "registration/SampleRecord.h"

#include <QHash>

namespace pelmora::db {
class Database;
}

// The test lines (sample_regis_group) and group items (sample_regis_detail) of a job and the
// model fields they map to. The save writes the same fields back to the same columns.
namespace pelmora::registration {

// Every sample of the job whose sample type, commodity and first chemist exist, in the order of
// its lowest line id, with those of its lines whose analyst exists, by line id, without their
// group items. The lines of one sample are the job's lines that share the stored sample key:
// sample ID, sample type, lab identification, customer reference, description, commodity and
// first chemist, texts compared exactly (blanks count; a NULL text counts as the empty text).
QList<SampleRecord> ReadJobSamples(db::Database& db, qint64 jobId);

// The group items of the job's lines whose item and analyst exist, per group line id, each list
// by order_no, then id.
QHash<qint64, QList<workflow::TestDetailRecord>> ReadJobDetails(db::Database& db, qint64 jobId);

} // namespace pelmora::registration
