#pragma once

#include <QString>

namespace pelmora::db {
class Database;
}

namespace pelmora::sampledetail {

// Stores the note and the revision text of a sample on every line of the sample in its job, in
// one statement: the note trimmed and followed by one blank (as certificates have always read
// it; an empty box stores one blank), the revision trimmed. Returns the lines written: 0 when the
// sample is no longer a sample of the job. Throws DbError (nothing written).
qint64 SaveSampleNote(db::Database& db, qint64 jobId, const QString& sampleNo, const QString& note,
                      const QString& revision);

} // namespace pelmora::sampledetail
