#pragma once

#include <QString>

namespace pelmora::workflow {

// The recent-data window of the line queries: lines whose sample_regis_group id is at least
// sg_filter_2y of company_version (a detail line goes with its group line). Without a limit row
// the window holds every line. An SQL expression for "g.id >= <expression>"; it binds nothing.
QString RecentLineIdStart();

} // namespace pelmora::workflow
