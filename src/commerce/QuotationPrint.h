#pragma once

#include "commerce/QuotationMoney.h"
#include "reporting/ReportBatch.h"
#include "reporting/ReportFigures.h"

// The printed quotation: the template "RepQuotation.rpt" on the view view_quotation, with the
// notes, the MDL choice and the window's money passed as formula fields.
namespace pelmora::commerce {

// The notes in the two formula fields of the template: a text of 256 characters or more is split
// after 200; in each part every line break is one "#NS#" marker (a CR and an LF each become one,
// and a marked CR LF pair then one).
struct DenoteParts {
    QString first;  // vDenote
    QString second; // vDenote1
    bool operator==(const DenoteParts&) const = default;
};
DenoteParts SplitDenote(const QString& denote);

// The print of the stored quotation with this id: the MDL column when showMdl, the money as the
// window shows it.
reporting::BatchDocument QuotationDocument(qint64 quotationId, const QString& denote, bool showMdl,
                                           const QuotationTotals& totals, const QString& discountText,
                                           const QString& vatText, const QString& samplesText);

// The print of a stored quotation as the window shows it right after loading it: its stored
// "Show MDL", the money of its stored lines and boxes, and these notes.
reporting::BatchDocument StoredQuotationDocument(const StoredQuotation& quotation, const QString& denote);

// The quotation's fields for a print without the window: the window's fields of the one stored
// quotation that the report's selection holds. Refuses (reporting::ReportError) a selection that
// holds no quotation or more than one.
reporting::ReportFigures QuotationPrintFigures();

} // namespace pelmora::commerce
