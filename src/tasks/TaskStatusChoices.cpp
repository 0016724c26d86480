#include "tasks/TaskStatusChoices.h"

#include "tasks/TaskFilter.h"

namespace pelmora::tasks {

QStringList TaskListStatusChoices(const QString& roleCode)
{
    QStringList choices{QStringLiteral("Sample Entered"), kProcessingAndReworked, QStringLiteral("Result Entered"),
                        QStringLiteral("Approved Result")};
    const QString role = roleCode.trimmed();
    if (role == QLatin1String("Chm"))
        choices << QStringLiteral("Finished");
    else if (QStringList{QStringLiteral("LM"), QStringLiteral("SM"), QStringLiteral("TL"), QStringLiteral("SSD"), QStringLiteral("AsstGM")}.contains(role))
        choices << QStringLiteral("Approved") << QStringLiteral("Final Approved") << QStringLiteral("Finished") << QStringLiteral("Expired");
    else
        choices << QStringLiteral("Expired");
    return choices;
}

} // namespace pelmora::tasks
