#include "changes/ChangeRights.h"

namespace pelmora::changes {

const workflow::RuleTable<ChangeAction>& ChangeRights::table()
{
    using Rules = workflow::RuleTable<ChangeAction>;
    static const Rules rules{
        Rules::allowOnly(ChangeAction::MakeRequest, {QStringLiteral("AsstGM"), QStringLiteral("SSD"), QStringLiteral("LM"),
                                                     QStringLiteral("Chm"), QStringLiteral("SM"), QStringLiteral("TL"),
                                                     QStringLiteral("RC")}),
        Rules::allowOnly(ChangeAction::DecideResult, {QStringLiteral("AsstGM")}),
        Rules::allowOnly(ChangeAction::DecideMethod, {QStringLiteral("LM"), QStringLiteral("AsstGM")}),
    };
    return rules;
}

const workflow::RuleTable<MenuEntry>& ChangeRights::menu()
{
    using Rules = workflow::RuleTable<MenuEntry>;
    const QStringList requesters{QStringLiteral("AsstGM"), QStringLiteral("LM"), QStringLiteral("Chm"), QStringLiteral("SM"),
                                 QStringLiteral("TL"), QStringLiteral("RC")};
    static const Rules rules{
        Rules::allowOnly(MenuEntry::ChangeRequests, requesters),
        Rules::allowOnly(MenuEntry::RequestStatus, requesters),
        Rules::allowOnly(MenuEntry::MethodDecisions, {QStringLiteral("AsstGM"), QStringLiteral("LM"), QStringLiteral("RC")}),
        Rules::allowOnly(MenuEntry::ResultDecisions, {QStringLiteral("AsstGM")}),
    };
    return rules;
}

bool ChangeRights::mayCancel(const QString& roleCode, qint64 staffId, qint64 requestedBy)
{
    return staffId == requestedBy || roleCode.trimmed() == QLatin1String("SSD");
}

} // namespace pelmora::changes
