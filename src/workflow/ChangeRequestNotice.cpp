/*
 * Counts the change requests waiting in t_rull and t_method for one role and words those counts as
 * a notice. count reads the database and message works on the numbers alone, so the text can be
 * built without a query.
 */
#include "workflow/ChangeRequestNotice.h"

#include "db/Query.h"

namespace pelmora::workflow {

namespace {

qint64 countOf(db::Database& db, const QString& sql)
{
    db::Query q(db, sql);
    return q.exec().scalar().value_or(QVariant(0)).toLongLong();
}

} // namespace

ChangeRequestNotice::Counts ChangeRequestNotice::count(db::Database& db, common::Role role)
{
    Counts counts;
    if (role == common::Role::AssistantGeneralManager || role == common::Role::SystemSupport) {
        counts.results = countOf(
            db, QStringLiteral("SELECT count(id) FROM t_rull WHERE agm_approved_by IS NULL AND new_status = 'WA'"));
        // A method request counts here once lm_status is 'A'; while that is still 'WA' it counts
        // for the lab manager below.
        counts.methods =
            countOf(db, QStringLiteral("SELECT count(id) FROM t_method WHERE lm_status = 'A' AND new_status = 'WA'"));
    } else if (role == common::Role::LabManager) {
        counts.methods = countOf(db, QStringLiteral("SELECT count(id) FROM t_method WHERE lm_status = 'WA'"));
    }
    return counts;
}

QString ChangeRequestNotice::message(const Counts& counts)
{
    if (counts.results == 0 && counts.methods == 0)
        return {};
    QString text = QStringLiteral("You have new request at ");
    if (counts.results != 0)
        text += QStringLiteral("\r\nSAMPLE EDIT > Result,Unit,LOD,LOQ %1 job").arg(counts.results);
    if (counts.methods != 0) {
        // The space goes before the line break of the second entry, and only when a result entry
        // precedes it.
        if (counts.results != 0)
            text += QLatin1Char(' ');
        text += QStringLiteral("\r\nSAMPLE EDIT > Method %1 job").arg(counts.methods);
    }
    return text;
}

} // namespace pelmora::workflow
