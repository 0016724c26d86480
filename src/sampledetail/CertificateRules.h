#pragma once

#include <QString>
#include <optional>

// The rules every certificate print follows, whichever window starts it.
namespace pelmora::sampledetail {

// The kind of a job: "JBL..." or "JBI...".
enum class JobKind { L, I };

// The job kind of a regis_flag (or of the third character of a job number): "L" is kind L, any
// other text kind I.
JobKind jobKindFromFlag(const QString& regisFlag);

enum class CertificatePrint { Draft, Final };

// The window that prints. It decides the heading of a final print and how the commenced date,
// the complete date and the marks are computed.
enum class CertificateOrigin {
    SampleDetailWindow, // the sample detail window: its certificate and split-sample tabs
    InformationWindow,  // the information window: range prints and the monitoring list's drafts
    SplitDraftWindow,   // the split-report draft window
};

inline const QString kTestReportHeading = QStringLiteral("TEST REPORT");
inline const QString kInternalTestReportHeading = QStringLiteral("INTERNAL TEST REPORT");
inline const QString kDraftTestReportHeading = QStringLiteral("TEST REPORT(DRAFT)");

// The formula field head. A draft of a job of kind I carries the internal heading, not the draft
// heading (the watermark marks it as a draft); a final print of the sample detail window carries
// "TEST REPORT" for both kinds.
QString certificateHeading(CertificatePrint print, JobKind jobKind, CertificateOrigin origin);

// What a print does with the session's PrintWithESignature flag and the formula field
// disableExport. A final print holds the flag at the state of its e-Signature box until it ends
// (then the flag is false again) and locks export of a print made with e-signature; a draft never
// touches the flag and never locks export.
struct ESignatureRule {
    std::optional<bool> printWithESignature; // the flag while the print runs; nothing: leave it alone
    QString disableExport;                   // "Y" or "N"
};
ESignatureRule eSignatureRule(CertificatePrint print, bool eSignatureTicked);

} // namespace pelmora::sampledetail
