/*
 * Looks up one sample's expiry stamp and formats it for the screen.
 */
#include "sampledetail/SampleExpiryDate.h"

#include "common/DateTexts.h"
#include "db/Query.h"

namespace pelmora::sampledetail {

QString SampleExpiryDate(db::Database& db, qint64 jobId, const QString& sampleNo)
{
    if (sampleNo.isEmpty())
        return {};
    db::Query q(
        db,
        QStringLiteral(
            "SELECT expire_date FROM sample_regis_group WHERE sample_regis_id = :job AND sample_no = :sample ORDER BY id LIMIT 1"));
    q.bind(QStringLiteral(":job"), jobId).bind(QStringLiteral(":sample"), sampleNo).exec();
    // Just the line with the lowest id is read: if its stamp is NULL, later lines are not
    // consulted.
    if (!q.next() || q.isNull(0))
        return {};
    return common::ScreenDate(q.date(0));
}

} // namespace pelmora::sampledetail
