/*
 * Puts the note and revision text on all lines of a sample in one job.
 */
#include "sampledetail/SampleNote.h"

#include "db/Query.h"

namespace pelmora::sampledetail {

qint64 SaveSampleNote(db::Database& db, qint64 jobId, const QString& sampleNo, const QString& note,
                      const QString& revision)
{
    // An empty sample ID returns 0 before the database is touched.
    if (sampleNo.isEmpty())
        return 0;
    // The literal "" keeps an empty revision a non-null text, which trimming a null string would
    // not.
    return db::execute(
        db,
        QStringLiteral(
            "UPDATE sample_regis_group SET note = :note, report_no = :revision WHERE sample_regis_id = :job AND sample_no = :sample"),
        {{QStringLiteral(":note"), note.trimmed() + QLatin1Char(' ')},
         {QStringLiteral(":revision"), revision.trimmed().isEmpty() ? QStringLiteral("") : revision.trimmed()},
         {QStringLiteral(":job"), jobId},
         {QStringLiteral(":sample"), sampleNo}});
}

} // namespace pelmora::sampledetail
