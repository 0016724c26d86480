#pragma once

#include "registration/SampleRecord.h"

namespace pelmora::db {
class Database;
}

// What SAVE looks at in the job held in memory before it writes anything, and the numbering of the
// lines that it stores.
namespace pelmora::registration {

// True when two samples have the same sample type, description and customer reference, texts
// compared exactly (case and blanks count).
bool HasDuplicateSample(const QList<SampleRecord>& samples);

// True when a stored job of kind "I" other than the one given carries the batch number.
bool JbiBatchExists(db::Database& db, const QString& batchNo, std::optional<qint64> exceptJobId = {});

// Numbers the leaf lines of every sample from 1: an item line (or a group line without items)
// takes the next number, the items of a group line take the next numbers in turn and the group
// line keeps its own.
void RenumberOrderNo(QList<SampleRecord>& samples);

// A line that cannot be stored because an id it needs is missing: a sample without first chemist,
// a new line or group item without analyst or method.
struct MissingLineId {
    int sampleNumber = 0; // 1-based position of the sample in the job
    QString lineName;     // empty when the sample itself lacks its first chemist
    QString what;         // "first chemist", "analyst", "method"
};

// The first line of a sample with lines that lacks an id its row needs; nothing when every
// stored row can be written.
std::optional<MissingLineId> FindMissingLineId(const QList<SampleRecord>& samples);

// The message that names the sample and line of a missing id.
QString MissingLineIdText(const MissingLineId& missing);

} // namespace pelmora::registration
