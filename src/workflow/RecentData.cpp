/*
 * Gives line queries their lowest id, 0 when missing or null.
 */
#include "workflow/RecentData.h"

namespace pelmora::workflow {

QString RecentLineIdStart()
{
    return QStringLiteral("coalesce((SELECT sg_filter_2y FROM company_version ORDER BY id LIMIT 1), 0)");
}

} // namespace pelmora::workflow
