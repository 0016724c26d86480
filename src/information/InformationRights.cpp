/*
 * Builds the table that says which roles may open the tabs and use the actions of the information
 * window. It is made on the first call and shared by later ones.
 */
#include "information/InformationRights.h"

namespace pelmora::information {

using enum common::Role::Code;

const workflow::RuleTable<InformationAction>& InformationRights()
{
    using Table = workflow::RuleTable<InformationAction>;
    // None of the roles allowed to Expire is in the deny list of ExpiredSampleTab; keep the two
    // rules in step.
    static const Table table{
        Table::deny(InformationAction::InternalReportTab, {Certificate}),
        Table::deny(InformationAction::SalesSummaryTab, {Receptionist, TeamLeader, QualityManager, Certificate}),
        Table::deny(InformationAction::ExpiredSampleTab, {CustomerService, AssistantLabManager, AssistantGeneralManager,
                                                          CertificateManager, TeamLeader, QualityManager, Certificate}),
        Table::allowOnly(InformationAction::GoToApplication, {SystemSupport, Receptionist, LabManager}),
        Table::allowOnly(InformationAction::Expire, {Receptionist, LabManager, SectionManager, Chemist, SystemSupport}),
    };
    return table;
}

} // namespace pelmora::information
