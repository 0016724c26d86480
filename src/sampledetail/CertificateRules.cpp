/*
 * Decides the heading, the e-signature flag and the export lock of a print from its inputs alone,
 * without reading or changing any state.
 */
#include "sampledetail/CertificateRules.h"
#include "common/StoredFlags.h"

namespace pelmora::sampledetail {

JobKind jobKindFromFlag(const QString& regisFlag)
{
    return regisFlag.trimmed() == common::regisFlag::Jbl ? JobKind::L : JobKind::I;
}

QString certificateHeading(CertificatePrint print, JobKind jobKind, CertificateOrigin origin)
{
    if (print == CertificatePrint::Draft)
        return jobKind == JobKind::L ? kDraftTestReportHeading : kInternalTestReportHeading;
    // Tested before the job kind, so a final print from this window never reaches the internal
    // heading below.
    if (origin == CertificateOrigin::SampleDetailWindow)
        return kTestReportHeading;
    return jobKind == JobKind::L ? kTestReportHeading : kInternalTestReportHeading;
}

ESignatureRule eSignatureRule(CertificatePrint print, bool eSignatureTicked)
{
    if (print == CertificatePrint::Draft)
        return {std::nullopt, QStringLiteral("N")};
    return {eSignatureTicked, eSignatureTicked ? QStringLiteral("Y") : QStringLiteral("N")};
}

} // namespace pelmora::sampledetail
