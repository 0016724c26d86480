#pragma once

#include "reporting/ReportBatch.h"
#include "reporting/ReportFigures.h"

#include <QString>

namespace pelmora::db {
class Database;
}

namespace pelmora::sampledetail {

// The two FSI analysis reports of a whole sample that the monitoring list previews: every line
// ("SampleOfFSI.rpt" on view_report_cer) or the detected lines only ("SampleOfFSI_noNA.rpt" on
// view_report_cer_nd).
enum class FsiReport { AllLines, DetectedOnly };

// The report of a sample with its formula values: the signatories chf/chf_pos (the first active
// section manager of the FSI section, section 2, by id), LM/LM_pos (the first active lab manager)
// and AsstGM/AsstGM_pos (the first active assistant general manager), each "( name )" and the
// position, or "-" and "-" when the role has nobody; and the commenced and complete dates of the
// whole sample as the information window writes them. Reads only. Throws DbError.
reporting::BatchDocument FsiReportDocument(db::Database& db, FsiReport report, const QString& sampleNo);

// The viewer caption of the report.
QString FsiReportCaption(FsiReport report);

// The signatories of both reports for a print without the window; their dates are a
// certificate's, taken as given there.
QList<reporting::ReportFigures> FsiReportFigures();

} // namespace pelmora::sampledetail
