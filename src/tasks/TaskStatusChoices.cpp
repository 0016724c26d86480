#include "tasks/TaskStatusChoices.h"

#include "tasks/TaskFilter.h"

namespace pelmora::tasks {

namespace {

QStringList commonChoices()
{
    return {QStringLiteral("Sample Entered"), kProcessingAndReworked, QStringLiteral("Result Entered"), QStringLiteral("Approved Result")};
}

} // namespace

QStringList TaskListStatusChoices(const QString& roleCode)
{
    QStringList choices = commonChoices();
    const QString role = roleCode.trimmed();
    if (role == QLatin1String("Chm"))
        choices << QStringLiteral("Finished");
    else if (QStringList{QStringLiteral("LM"), QStringLiteral("SM"), QStringLiteral("TL"), QStringLiteral("SSD"), QStringLiteral("AsstGM")}.contains(role))
        choices << QStringLiteral("Approved") << QStringLiteral("Final Approved") << QStringLiteral("Finished") << QStringLiteral("Expired");
    else
        choices << QStringLiteral("Expired");
    return choices;
}

QStringList MultiTaskStatusChoices(const QString& roleCode)
{
    QStringList choices = commonChoices();
    const QString role = roleCode.trimmed();
    if (role == QLatin1String("Chm"))
        choices << QStringLiteral("Finished");
    else if (QStringList{QStringLiteral("LM"), QStringLiteral("AsstGM"), QStringLiteral("SSD")}.contains(role))
        choices << QStringLiteral("Approved") << QStringLiteral("Final Approved") << QStringLiteral("Finished");
    else if (role == QLatin1String("SM") || role == QLatin1String("TL"))
        choices << QStringLiteral("Approved") << QStringLiteral("Final Approved");
    return choices;
}

} // namespace pelmora::tasks
