#pragma once

#include "registration/SampleRecord.h"

#include <QHash>

namespace pelmora::db {
class Database;
}

// The test lines (sample_regis_group) and group items (sample_regis_detail) of a job and the
// model fields they map to. The save writes the same fields back to the same columns.
namespace pelmora::registration {

// What makes stored lines one sample: the columns that every line of a sample carries alike.
// Texts compare exactly, blanks included; a NULL text counts as the empty text.
struct StoredSampleKey {
    QString sampleNo;                 // '' while the sample has no sample ID
    qint64 sampleTypeId = 0;
    QString labIden;
    QString customerReference;
    QString sampleDescription;
    qint64 commodityId = 0;
    qint64 firstChemistId = 0;

    bool operator==(const StoredSampleKey&) const = default;
};
size_t qHash(const StoredSampleKey& key, size_t seed = 0);

// One stored line of a job with the sample it belongs to.
struct StoredLine {
    StoredSampleKey key;
    SampleRecord sample;              // the sample's own fields as this line gives them; no lines
    std::optional<TestLineRecord> line; // empty when the line's analyst no longer exists
};

// Every line of the job whose sample type, commodity and first chemist exist, by line id.
QList<StoredLine> ReadJobLines(db::Database& db, qint64 jobId);

// The group items of the job's lines whose item and analyst exist, per group line id, each list
// by order_no, then id.
QHash<qint64, QList<TestDetailRecord>> ReadJobDetails(db::Database& db, qint64 jobId);

} // namespace pelmora::registration
