/*
 * Builds the quotation report's document: the selection by id, with the notes, rates and money as
 * formula fields. QuotationDocument takes figures that are already computed, while
 * StoredQuotationDocument first derives the boxes and totals from the stored record.
 * QuotationPrintFigures goes through that second path and hands over only the formulas, so both
 * ways fill one set of fields.
 */
#include "commerce/QuotationPrint.h"

#include "commerce/QuotationStore.h"
#include "reporting/ReportDocument.h"
#include "reporting/ReportError.h"

namespace pelmora::commerce {

namespace {

const QString kMarker = QStringLiteral("#NS#");
const QString kQuotationReport = QStringLiteral("RepQuotation.rpt");

QString marked(QString part)
{
    part.replace(QLatin1Char('\r'), kMarker);
    part.replace(QLatin1Char('\n'), kMarker);
    // This must follow both replacements above: a text "a", CR, LF, "b" is a#NS##NS#b by now and
    // ends as a#NS#b.
    part.replace(kMarker + kMarker, kMarker);
    return part;
}

} // namespace

DenoteParts SplitDenote(const QString& denote)
{
    // The length is taken before the breaks are marked: 255 characters stay whole, 256 give parts
    // of 200 and 56.
    if (denote.size() >= 256)
        return {marked(denote.left(200)), marked(denote.mid(200))};
    return {marked(denote), QString()};
}

reporting::BatchDocument QuotationDocument(qint64 quotationId, const QString& denote, bool showMdl,
                                           const QuotationTotals& totals, const QString& discountText,
                                           const QString& vatText, const QString& samplesText)
{
    const DenoteParts parts = SplitDenote(denote);
    reporting::BatchDocument document{
        kQuotationReport,
        reporting::Selection::field(QStringLiteral("view_quotation.quotation_id")).eq(quotationId),
        {}};
    // The totals are taken as given, so they must come from the same discount, VAT and samples
    // texts that are passed here. An empty samples box prints as 1, just as ComputeQuotationTotals
    // counts it.
    document.formulas = {
        {QStringLiteral("vDenote"), parts.first},
        {QStringLiteral("vDenote1"), parts.second},
        {QStringLiteral("vPrint_mdl"), showMdl ? QStringLiteral("Y") : QStringLiteral("N")},
        {QStringLiteral("vTotal"), totals.total},
        {QStringLiteral("vSamples"), samplesText.trimmed().isEmpty() ? QStringLiteral("1") : samplesText.trimmed()},
        {QStringLiteral("vQtyTotal"), totals.qtyTotal},
        {QStringLiteral("vDiscount"), discountText.trimmed()},
        {QStringLiteral("vDiscountAmount"), totals.discount},
        {QStringLiteral("vNetTotal"), totals.netTotal},
        {QStringLiteral("vVat"), vatText.trimmed()},
        {QStringLiteral("vVatAmount"), totals.vat},
        {QStringLiteral("vGrandTotal"), totals.grand},
    };
    return document;
}

reporting::BatchDocument StoredQuotationDocument(const StoredQuotation& quotation, const QString& denote)
{
    const QuotationMoneyBoxes boxes = StoredMoneyBoxes(quotation);
    const QuotationTotals totals =
        ComputeQuotationTotals(LinesTotal(quotation.Lines), boxes.samples, boxes.discount, boxes.vat);
    return QuotationDocument(quotation.Id, denote, quotation.PrintMdl, totals, boxes.discount, boxes.vat,
                             boxes.samples);
}

reporting::ReportFigures QuotationPrintFigures()
{
    const auto compute = [](db::Database& db, const reporting::ReportDocument& document) {
        // The number is found through the report's selection and the record is then loaded by it,
        // so a quotation deleted in between ends in the error below.
        const QString number =
            reporting::OneSelectedValue(document, QStringLiteral("qt_no"), QStringLiteral("quotation"));
        QuotationStore store(db);
        const std::optional<StoredQuotation> quotation = store.load(number);
        if (!quotation)
            throw reporting::ReportError(kQuotationReport, QStringLiteral("the quotation %1 is gone").arg(number));
        return StoredQuotationDocument(*quotation, store.QuotationDenoteText(quotation->Id)).formulas;
    };
    return {kQuotationReport, compute, {}};
}

} // namespace pelmora::commerce
