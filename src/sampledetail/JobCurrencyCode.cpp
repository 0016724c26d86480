#include "sampledetail/JobCurrencyCode.h"

#include "db/Query.h"

namespace pelmora::sampledetail {

QString JobCurrencyCode(db::Database& db, qint64 jobId)
{
    db::Query q(db, QStringLiteral("SELECT c.code FROM sample_regis sr JOIN currency c ON c.id = sr.currency_id WHERE sr.id = :job"));
    q.bind(QStringLiteral(":job"), jobId);
    const std::optional<QVariant> code = q.scalar();
    return code ? code->toString() : QString();
}

} // namespace pelmora::sampledetail
