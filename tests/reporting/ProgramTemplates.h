#pragma once

#include "reporting/ReportApplication.h"
#include "reporting/ReportDocument.h"

#include <QStringList>
#include <memory>

namespace pelmora::test {

// The report names of the templates of a report folder ("Master\unit.rpt"), sorted; partials
// (files without a declaration block) are left out.
QStringList templateNames(const QString& folder);

// A template opened with what its screen sets besides the defaults (a certificate's heading, the
// year of the yearly summary).
std::unique_ptr<reporting::ReportDocument> openAsItsScreenDoes(const reporting::ReportApplication& application,
                                                               const QString& name);

} // namespace pelmora::test
