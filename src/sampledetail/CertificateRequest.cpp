/*
 * Translates a print request into what the report engine needs: a template, a record selection and
 * formula values. Scope decides the template and the key that selects records, origin decides how
 * dates and marks are computed, and both affect the draft fields. For SplitReportsOfSample,
 * selection and formulaSubject must get the same split report number, or a document would show one
 * report's lines with another's dates.
 */
#include "sampledetail/CertificateRequest.h"

namespace pelmora::sampledetail {

QString CertificateRequest::reportName() const
{
    const CertificateKindInfo& info = certificateKindInfo(kind);
    // Both split scopes share the split template; they differ only in how many documents are made.
    return scope == CertificateScope::WholeSample ? info.wholeSampleReport : info.splitReport;
}

reporting::Condition CertificateRequest::selection(const QString& splitReportNo) const
{
    using reporting::Selection;
    switch (scope) {
    case CertificateScope::WholeSample:
        return Selection::field(QStringLiteral("view_report_cer.sample_no")).eq(subject);
    case CertificateScope::SplitReport:
        return Selection::field(QStringLiteral("view_sub_report_cer.report_no")).eq(subject);
    case CertificateScope::SplitReportsOfSample:
        return Selection::field(QStringLiteral("view_sub_report_cer.report_no")).eq(splitReportNo);
    }
    return {};
}

CertificateSubject CertificateRequest::formulaSubject(const QString& splitReportNo) const
{
    switch (scope) {
    case CertificateScope::WholeSample:
        return CertificateSubject::sample(subject);
    case CertificateScope::SplitReport:
        return CertificateSubject::splitReport(subject);
    case CertificateScope::SplitReportsOfSample:
        return CertificateSubject::splitReport(splitReportNo);
    }
    return CertificateSubject::sample(subject);
}

FormulaVariant CertificateRequest::formulaVariant() const
{
    switch (origin) {
    case CertificateOrigin::SampleDetailWindow:
        return FormulaVariant::SampleDetail;
    case CertificateOrigin::InformationWindow:
        return FormulaVariant::Information;
    case CertificateOrigin::SplitDraftWindow:
        return FormulaVariant::SplitDraft;
    }
    return FormulaVariant::SampleDetail;
}

QList<std::pair<QString, QVariant>> CertificateRequest::formulas(const CertificateTexts& texts) const
{
    QList<std::pair<QString, QVariant>> values = {{CertificateField::Head, heading()}};
    // True only for split-report drafts from the other two windows; drafts of whole samples and of
    // the split draft window set both fields themselves.
    const bool templateDraftFields = print == CertificatePrint::Draft && scope != CertificateScope::WholeSample
                                     && origin != CertificateOrigin::SplitDraftWindow;
    if (!templateDraftFields) {
        values.append(
            {CertificateField::Draft, print == CertificatePrint::Draft ? QStringLiteral("Y") : QStringLiteral("N")});
        values.append({CertificateField::DisableExport, eSignatureRule().disableExport});
    }
    values.append({CertificateField::CommencedDate, texts.commencedDate});
    values.append({CertificateField::CompleteDate, texts.completeDate});
    values.append({CertificateField::IsoMarks, texts.isoMarks()});
    values.append({CertificateField::IsoLegend, texts.legend()});
    // All five logo fields are set each time. With two bodies, isologo1 and isologo2 carry their
    // ids and isologo3 to isologo5 a null value. A sixth body still appears in the marks and the
    // legend but gets no logo.
    for (int i = 0; i < CertificateField::kLogos; ++i) {
        const QVariant id = i < texts.bodies.size() ? QVariant(texts.bodies[i].id) : QVariant();
        values.append({CertificateField::IsoLogo.arg(i + 1), id});
    }
    return values;
}

} // namespace pelmora::sampledetail
