#pragma once

#include "reporting/Condition.h"

#include <QString>

namespace pelmora::reporting {
class ReportDocument;
}

// The MRL caution report of the approval screen: "monitoring_caution.rpt" on view_monitoring_caution,
// the lines of one status and the filters of the section-manager tab that carry a caution, a first
// detection or a unit mismatch, with the subreport "sub_monitoring.rpt" listing the unit mismatches
// among them.
namespace pelmora::approval::CautionReport {

inline const QString kReportName = QStringLiteral("monitoring_caution.rpt");
inline const QString kSubreportName = QStringLiteral("sub_monitoring.rpt");

// The filters as the screen shows them when the report is asked for.
struct CautionReportFilter {
    QString statusWord{};   // the word of the status tab ("Approved")
    QString receivedFrom{}; // dd-mm-yyyy as typed; blank, partly typed or no real date: left out
    QString receivedTo{};
    QString batch{};             // as the box shows it ("59/001__"); empty when nothing was typed
    QString sample{};            // the same for the sample ID
    bool either = false;         // "Either": a caution, a first detection or a unit mismatch
    bool caution = false;        // "Caut."
    bool firstDetection = false; // "1st Detect"
    bool unitError = false;      // "Unit err."
};

// The lines of the filter: the status, the received days (the "to" day whole), the batch and the
// sample ID as patterns ("%" and the box's unfilled places are wildcards, every other character
// literal) and the mark conditions.
reporting::Condition selection(const CautionReportFilter& filter);

// The selection of the subreport: the report's lines whose unit differs from the limit's unit.
reporting::Condition subreportSelection(const CautionReportFilter& filter);

// The filters used, for the report's header: "Status : Approved;Receive date from : 01-05-2015;..."
QString periods(const CautionReportFilter& filter);

// Gives an opened report its selection, its subreport's selection and the formula field "periods".
// Throws reporting::ReportError when the template lacks the subreport or the field.
void prepare(reporting::ReportDocument& report, const CautionReportFilter& filter);

} // namespace pelmora::approval::CautionReport
