/*
 * Holds the one table of which roles may take which action in the sample detail window;
 * SampleDetailUser::may asks it.
 */
#include "sampledetail/SampleDetailRights.h"

namespace pelmora::sampledetail {

using enum common::Role::Code;

const workflow::RuleTable<SampleDetailAction>& SampleDetailRights()
{
    using Rules = workflow::RuleTable<SampleDetailAction>;
    using A = SampleDetailAction;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const Rules table{
        Rules::allowOnly(A::FinalPrint, {Chemist, Certificate, CertificateManager, SystemSupport}),
        Rules::allowOnly(A::StatusUpdate, {SystemSupport, QualityManager, Certificate, CertificateManager}),
        Rules::allowOnly(A::SplitAndReplaceTabs, {Receptionist, Certificate, CertificateManager, SystemSupport}),
        Rules::deny(A::JobSummary, {Certificate, CertificateManager}),
        Rules::deny(A::SubCertificatePrint, {Receptionist}),
    };
    return table;
}

} // namespace pelmora::sampledetail
