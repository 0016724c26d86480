/*
 * Finds the word to show for a sample, preferring the stored code and turning to the leaf lines
 * when that column is null.
 */
#include "workflow/SampleStatus.h"

#include "db/Database.h"
#include "db/Query.h"
#include "workflow/StatusRollUp.h"
#include "workflow/StatusVocabulary.h"

namespace pelmora::workflow {

QString SampleStatusText(db::Database& db, const QString& sampleNo)
{
    if (sampleNo.isEmpty())
        return {};
    db::Query q(db, QStringLiteral(
                        "SELECT sample_status FROM sample_regis_group WHERE sample_no = :sample ORDER BY id LIMIT 1"));
    q.bind(QStringLiteral(":sample"), sampleNo).exec();
    if (!q.next())
        return {};
    // Only null leads to the derivation; a stored code that is blank or unlisted gives the empty
    // text.
    if (q.isNull(0))
        return DeriveSampleStatus(db, sampleNo);
    return StatusCodeToText(q.text(0));
}

QString DeriveSampleStatus(db::Database& db, const QString& sampleNo)
{
    if (sampleNo.isEmpty())
        return {};
    const QStringList statuses = LeafStatusesOfSample(db, sampleNo);
    if (const std::optional<QString> code = SampleCodeFromStatuses(statuses))
        return SampleStatusWord(*code);
    // A lone "CR" gets here and gives "Changed Result"; "CR" with "CM" gives nothing.
    if (statuses.size() == 1)
        return SampleStatusWord(statuses.first());
    return {};
}

} // namespace pelmora::workflow
