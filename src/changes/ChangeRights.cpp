/*
 * Answers who may do what on the change-request screens from two rule tables, one for actions and
 * one for menu windows, and settles cancelling by comparing staff ids. The tables are independent,
 * so opening a window does not imply the right to act in it: a receptionist is listed for
 * MethodDecisions but not for DecideMethod.
 */
#include "changes/ChangeRights.h"

namespace pelmora::changes {

using enum common::Role::Code;

const workflow::RuleTable<ChangeAction>& ChangeRights::table()
{
    using Rules = workflow::RuleTable<ChangeAction>;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Rules rules{
        Rules::allowOnly(ChangeAction::MakeRequest, {AssistantGeneralManager, SystemSupport, LabManager, Chemist,
                                                     SectionManager, TeamLeader, Receptionist}),
        Rules::allowOnly(ChangeAction::DecideResult, {AssistantGeneralManager}),
        Rules::allowOnly(ChangeAction::DecideMethod, {LabManager, AssistantGeneralManager}),
    };
    return rules;
}

const workflow::RuleTable<MenuEntry>& ChangeRights::menu()
{
    using Rules = workflow::RuleTable<MenuEntry>;
    const QList<common::Role> requesters{AssistantGeneralManager, LabManager, Chemist,
                                         SectionManager,          TeamLeader, Receptionist};
    static const Rules rules{
        Rules::allowOnly(MenuEntry::ChangeRequests, requesters),
        Rules::allowOnly(MenuEntry::RequestStatus, requesters),
        Rules::allowOnly(MenuEntry::MethodDecisions, {AssistantGeneralManager, LabManager, Receptionist}),
        Rules::allowOnly(MenuEntry::ResultDecisions, {AssistantGeneralManager}),
    };
    return rules;
}

bool ChangeRights::mayCancel(common::Role role, qint64 staffId, qint64 requestedBy)
{
    // Either condition is enough: staff 12 may cancel a request made by 12 in any role, but one
    // made by 15 only as system support.
    return staffId == requestedBy || role == SystemSupport;
}

} // namespace pelmora::changes
