#include "commerce/QuotationPrint.h"

namespace pelmora::commerce {

namespace {

const QString kMarker = QStringLiteral("#NS#");

QString marked(QString part)
{
    part.replace(QLatin1Char('\r'), kMarker);
    part.replace(QLatin1Char('\n'), kMarker);
    part.replace(kMarker + kMarker, kMarker);
    return part;
}

} // namespace

DenoteParts SplitDenote(const QString& denote)
{
    if (denote.size() >= 256)
        return {marked(denote.left(200)), marked(denote.mid(200))};
    return {marked(denote), QString()};
}

reporting::BatchDocument QuotationDocument(qint64 quotationId, const QString& denote, bool showMdl, const QuotationTotals& totals,
                                           const QString& discountText, const QString& vatText, const QString& samplesText)
{
    const DenoteParts parts = SplitDenote(denote);
    reporting::BatchDocument document{QStringLiteral("RepQuotation.rpt"),
                                      reporting::Selection::field(QStringLiteral("view_quotation.quotation_id")).eq(quotationId),
                                      {}};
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

} // namespace pelmora::commerce
