#pragma once

#include "db/Database.h"
#include "registration/JobHeader.h"
#include "registration/SampleRecord.h"

namespace pelmora::registration::test {

// Writes a job into the job tables the way registration stores it, for the tests of loading,
// copying and deleting: the header, every line of every sample with the sample's identity, the
// group items and the ISO marks (IdIso) with the line's scope. The new ids are written back into
// the records (header Id; line Id and LoadedId; item Id and NumericId), so that the records equal
// what a load of the job returns.
class StoredJobWriter {
public:
    explicit StoredJobWriter(db::Database& db) : m_db(db) {}

    qint64 store(JobHeader& header, QList<SampleRecord>& samples);

private:
    qint64 storeLine(qint64 jobId, const SampleRecord& sample, workflow::TestLineRecord& line);
    void storeItem(qint64 lineId, workflow::TestDetailRecord& item);
    void storeMarks(const QString& column, qint64 id, const QList<qint64>& marks);

    db::Database& m_db;
};

} // namespace pelmora::registration::test
