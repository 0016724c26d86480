/*
 * Translates the search panel's criteria into conditions on the caller's SqlConditions. Only the
 * two dates are tested for presence here; the other criteria are handed over as they are, empty
 * ones included.
 */
#include "changes/RequestSearch.h"

#include "db/SqlConditions.h"

namespace pelmora::changes {

void addSearchConditions(db::SqlConditions& where, const RequestSearch& search)
{
    using db::Compare;
    if (search.receivedFrom)
        where.add(QStringLiteral("v.receive_date"), Compare::GreaterOrEqual, *search.receivedFrom);
    // The bound is the start of the next day, so a row received at 15:30 on the last day still
    // matches.
    if (search.receivedTo)
        where.add(QStringLiteral("v.receive_date"), Compare::Less, search.receivedTo->addDays(1));
    where.add(QStringLiteral("v.test_item_id"), Compare::Equal, search.itemId);
    where.add(QStringLiteral("v.job_batch_no"), Compare::Equal, search.batchNo);
    where.add(QStringLiteral("v.sample_no"), Compare::Equal, search.sampleNo);
    // This value names a group of types, so it becomes an exclusion instead of a comparison with
    // itself.
    if (search.jobType == kShipmentJobTypes)
        where.add(QStringLiteral("v.ma_sbs"), Compare::NotEqual, QStringLiteral("N/A"));
    else
        where.add(QStringLiteral("v.ma_sbs"), Compare::Equal, search.jobType);
    where.add(QStringLiteral("v.analysts_staff"), Compare::Equal, search.analystName);
    where.addIn(QStringLiteral("v.regis_flag"), {search.regisFlag});
}

} // namespace pelmora::changes
