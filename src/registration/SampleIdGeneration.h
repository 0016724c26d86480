#pragma once

#include "registration/SampleRecord.h"

#include <QDate>
#include <QStringList>

namespace pelmora::db {
class Database;
}

namespace pelmora::registration {

enum class SampleIdGenerationResult {
    Generated,         // sample IDs were written to stored lines
    NothingToGenerate, // every stored sample had its ID on its lines already
    JobNotStored,      // the job has no stored row: nothing written
    UnsavedLines,      // a line of the job is not stored yet: nothing written
};

struct SampleIdGeneration {
    SampleIdGenerationResult result = SampleIdGenerationResult::NothingToGenerate;
    QStringList storedIds;      // IDs given in memory, now on all their sample's stored lines
    QStringList generatedIds;   // new IDs, in the order they were handed out
    QList<int> numberedSamples; // the sample (index in the job) of each new ID
};

// GSI of a stored job, in one transaction under the sample-ID series lock:
// - a sample that shows an ID (typed or picked since the last save) gets it on all its stored
//   lines, and the booking of that ID is used;
// - every other sample whose stored lines have no ID gets the next sample ID of the fiscal year
//   of the receive date, one per sample, handed out in the order of the samples' lowest line ids,
//   written to its lines by their ids; its sample status is rolled up.
// A number already taken (view_sample_no) stops the whole run. The samples are the job in memory,
// whose lines must all be stored.
SampleIdGeneration GenerateSampleIds(db::Database& db, std::optional<qint64> jobId, const QDate& receiveDate,
                                     const QList<SampleRecord>& samples);

} // namespace pelmora::registration
