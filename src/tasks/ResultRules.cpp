#include "tasks/ResultRules.h"

#include "common/ValueChecks.h"

#include <QStringList>

namespace pelmora::tasks {

std::optional<QString> ResultFromLimits(const QString& result, const QString& lod, const QString& loq)
{
    const std::optional<double> value = common::ParseNumber(result.trimmed());
    const std::optional<double> lodValue = common::ParseNumber(lod.trimmed());
    if (!value || !lodValue)
        return std::nullopt;
    if (*lodValue > *value)
        return QStringLiteral("Not Detected");
    const std::optional<double> loqValue = common::ParseNumber(loq.trimmed());
    if (loqValue && *loqValue > *value)
        return QStringLiteral("<") + loq.trimmed();
    return std::nullopt;
}

std::optional<QString> StatusAfterResult(common::Role role, const QString& statusAtLoad)
{
    const QString status = statusAtLoad.trimmed();
    if (role == common::Role::Chemist)
        return QStringLiteral("RE");
    static const QList<common::Role> supervisors{common::Role::TeamLeader, common::Role::SectionManager,
                                                 common::Role::AssistantGeneralManager, common::Role::LabManager,
                                                 common::Role::SystemSupport};
    if (supervisors.contains(role) && (status == QLatin1String("P") || status == QLatin1String("RR")))
        return QStringLiteral("RE");
    return std::nullopt;
}

} // namespace pelmora::tasks
