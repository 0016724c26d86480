/*
 * Composes the text names of toolbar items and holds the fixed table of the roles that lose them.
 * The two halves meet only in those texts: a rule applies when a toolbar number, button key and
 * entry key join into exactly the string written in the table. A key renamed elsewhere needs the
 * same change here, or its rule no longer matches.
 */
#include "workflow/ToolbarRights.h"

namespace pelmora::workflow {

using enum common::Role::Code;

QString toolbarActionName(int toolbar, const QString& buttonKey, const QString& entryKey)
{
    QString name = QString::number(toolbar) + QLatin1Char(':') + buttonKey;
    // Without an entry key no slash is added, so a button and its drop-down entries are separate
    // names: toolbar 2 with "reserve_and_edit" and "update task" gives "2:reserve_and_edit/update
    // task".
    if (!entryKey.isEmpty())
        name += QLatin1Char('/') + entryKey;
    return name;
}

const RuleTable<QString>& ToolbarRights::table()
{
    using Rules = RuleTable<QString>;
    // Built once, on the first call, and shared by reference afterwards. A button and its entry
    // can deny different roles: QualityManager is listed under "1:reserve_and_edit" itself,
    // Certificate only under its "reserve" entry.
    static const Rules rules = {
        Rules::deny("1:quotation",
                    {AssistantLabManager, TeamLeader, QualityManager, Chemist, Certificate, CertificateManager}),
        Rules::deny("1:jbl", {CustomerService, AssistantLabManager, SectionManager, TeamLeader, QualityManager, Chemist,
                              AssistantGeneralManager, Certificate, CertificateManager}),
        Rules::deny("1:jbi", {CustomerService, AssistantLabManager, SectionManager, TeamLeader, QualityManager, Chemist,
                              AssistantGeneralManager, Certificate, CertificateManager}),
        Rules::deny("1:ScheduledTasks",
                    {AssistantLabManager, AssistantGeneralManager, Certificate, CertificateManager}),
        Rules::deny("1:Approve", {Receptionist, CustomerService, AssistantLabManager, QualityManager, Chemist,
                                  Certificate, CertificateManager}),
        Rules::deny("1:information", {Chemist}),
        Rules::deny("1:reserve_and_edit", {CustomerService, AssistantLabManager, TeamLeader, QualityManager, Chemist}),
        Rules::deny("1:reserve_and_edit/reserve", {AssistantGeneralManager, Certificate, CertificateManager}),
        Rules::deny("1:sample edit", {Certificate, CertificateManager}),
        Rules::deny("2:date_entry", {AssistantLabManager, LabManager, SectionManager, TeamLeader, QualityManager,
                                     Chemist, AssistantGeneralManager, Certificate, CertificateManager}),
        Rules::deny("2:reserve_and_edit/update item",
                    {CustomerService, LabManager, SectionManager, TeamLeader, QualityManager, Chemist,
                     AssistantGeneralManager, Certificate, CertificateManager}),
        Rules::deny("2:reserve_and_edit/update task",
                    {CustomerService, AssistantLabManager, LabManager, QualityManager, Chemist, AssistantGeneralManager,
                     Certificate, CertificateManager}),
    };
    return rules;
}

} // namespace pelmora::workflow
