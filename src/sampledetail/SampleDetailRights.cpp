#include "sampledetail/SampleDetailRights.h"

namespace pelmora::sampledetail {

const workflow::RuleTable<SampleDetailAction>& SampleDetailRights()
{
    using Rules = workflow::RuleTable<SampleDetailAction>;
    using A = SampleDetailAction;
    static const Rules table{
        Rules::allowOnly(A::FinalPrint, {QStringLiteral("Chm"), QStringLiteral("Cert"), QStringLiteral("CertM"), QStringLiteral("SSD")}),
        Rules::allowOnly(A::StatusUpdate, {QStringLiteral("SSD"), QStringLiteral("Q&C"), QStringLiteral("Cert"), QStringLiteral("CertM")}),
        Rules::allowOnly(A::SplitAndReplaceTabs, {QStringLiteral("RC"), QStringLiteral("Cert"), QStringLiteral("CertM"), QStringLiteral("SSD")}),
        Rules::deny(A::JobSummary, {QStringLiteral("Cert"), QStringLiteral("CertM")}),
        Rules::deny(A::SubCertificatePrint, {QStringLiteral("RC")}),
    };
    return table;
}

} // namespace pelmora::sampledetail
