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

std::optional<QString> StatusAfterResult(const QString& roleCode, const QString& statusAtLoad)
{
    const QString role = roleCode.trimmed();
    const QString status = statusAtLoad.trimmed();
    if (role == QLatin1String("Chm"))
        return QStringLiteral("RE");
    static const QStringList supervisors{QStringLiteral("TL"), QStringLiteral("SM"), QStringLiteral("AsstGM"), QStringLiteral("LM"),
                                         QStringLiteral("SSD")};
    if (supervisors.contains(role) && (status == QLatin1String("P") || status == QLatin1String("RR")))
        return QStringLiteral("RE");
    return std::nullopt;
}

} // namespace pelmora::tasks
