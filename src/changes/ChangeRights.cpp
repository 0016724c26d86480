#include "changes/ChangeRights.h"

namespace pelmora::changes {

const workflow::RuleTable<ChangeAction>& ChangeRights::table()
{
    using Rules = workflow::RuleTable<ChangeAction>;
    static const Rules rules{
        Rules::allowOnly(ChangeAction::MakeRequest, {QStringLiteral("AsstGM"), QStringLiteral("SSD"), QStringLiteral("LM"),
                                                     QStringLiteral("Chm"), QStringLiteral("SM"), QStringLiteral("TL"),
                                                     QStringLiteral("RC")}),
    };
    return rules;
}

bool ChangeRights::mayCancel(const QString& roleCode, qint64 staffId, qint64 requestedBy)
{
    return staffId == requestedBy || roleCode.trimmed() == QLatin1String("SSD");
}

} // namespace pelmora::changes
