#pragma once

#include "reporting/Condition.h"
#include "sampledetail/CertificateFormulaValues.h"
#include "sampledetail/CertificateKind.h"
#include "sampledetail/CertificateRules.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace pelmora::sampledetail {

// What a certificate print covers.
enum class CertificateScope {
    WholeSample,          // subject: a sample ID
    SplitReport,          // subject: a split report number
    SplitReportsOfSample, // subject: a sample ID; one document per split report of the sample
};

// Names of the formula fields that every certificate template declares.
namespace CertificateField {
inline const QString Head = QStringLiteral("head");
inline const QString Draft = QStringLiteral("draft");
inline const QString DisableExport = QStringLiteral("disableExport");
inline const QString CommencedDate = QStringLiteral("commenced Date");
inline const QString CompleteDate = QStringLiteral("Complete date");
inline const QString IsoMarks = QStringLiteral("isoall");
// The legend of the marks (one line per body) and the ids of their bodies, for the logos.
inline const QString IsoLegend = QStringLiteral("isolegend");
inline const QString IsoLogo = QStringLiteral("isologo%1");
constexpr int kLogos = 5;
} // namespace CertificateField

// One certificate print as a window asks for it: a kind, a subject, draft or final, the window,
// and the e-Signature box. It yields the report to open, the selection and the formula values.
struct CertificateRequest {
    CertificateKind kind = CertificateKind::Normal;
    CertificateScope scope = CertificateScope::WholeSample;
    QString subject;
    JobKind jobKind = JobKind::L;
    CertificatePrint print = CertificatePrint::Draft;
    CertificateOrigin origin = CertificateOrigin::SampleDetailWindow;
    bool eSignature = false; // the e-Signature box; drafts ignore it

    QString reportName() const;
    QString heading() const { return certificateHeading(print, jobKind, origin); }
    ESignatureRule eSignatureRule() const { return sampledetail::eSignatureRule(print, eSignature); }

    // The records of the certificate: view_report_cer.sample_no = S, or
    // view_sub_report_cer.report_no = R (for SplitReportsOfSample: the split report given).
    reporting::Condition selection(const QString& splitReportNo = {}) const;

    // What the formula values are computed for: the subject itself; for SplitReportsOfSample the
    // split report given, so that each split report's certificate carries its own dates and marks.
    CertificateSubject formulaSubject(const QString& splitReportNo = {}) const;
    FormulaVariant formulaVariant() const;

    // Every formula field that the print sets. Split-report drafts of the sample detail window
    // and of the information window set neither draft nor disableExport, so that the template's
    // own values ('Y' and 'N') stand.
    QList<std::pair<QString, QVariant>> formulas(const CertificateTexts& texts) const;
};

} // namespace pelmora::sampledetail
