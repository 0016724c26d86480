/*
 * Builds the status words offered by the task list and by the multi-row window. Both lists start
 * from the same four shared words, and the role then decides which later stages are appended.
 */
#include "tasks/TaskStatusChoices.h"

#include "tasks/TaskFilter.h"

namespace pelmora::tasks {

namespace {

// The order matters: kProcessingChoiceIndex is 1, so the processing entry must stay second, and
// role words may only be added after these four.
QStringList commonChoices()
{
    return {QStringLiteral("Sample Entered"), kProcessingAndReworked, QStringLiteral("Result Entered"),
            QStringLiteral("Approved Result")};
}

} // namespace

QStringList TaskListStatusChoices(common::Role role)
{
    QStringList choices = commonChoices();
    // Every role gets at least one further word here, since the last branch adds "Expired" for
    // roles not named above it.
    if (role == common::Role::Chemist)
        choices << QStringLiteral("Finished");
    else if (QList<common::Role>{common::Role::LabManager, common::Role::SectionManager, common::Role::TeamLeader,
                                 common::Role::SystemSupport, common::Role::AssistantGeneralManager}
                 .contains(role))
        choices << QStringLiteral("Approved") << QStringLiteral("Final Approved") << QStringLiteral("Finished")
                << QStringLiteral("Expired");
    else
        choices << QStringLiteral("Expired");
    return choices;
}

QStringList MultiTaskStatusChoices(common::Role role)
{
    // There is no final else, so a role outside the three branches keeps just the shared four.
    QStringList choices = commonChoices();
    if (role == common::Role::Chemist)
        choices << QStringLiteral("Finished");
    else if (QList<common::Role>{common::Role::LabManager, common::Role::AssistantGeneralManager,
                                 common::Role::SystemSupport}
                 .contains(role))
        choices << QStringLiteral("Approved") << QStringLiteral("Final Approved") << QStringLiteral("Finished");
    else if (role == common::Role::SectionManager || role == common::Role::TeamLeader)
        choices << QStringLiteral("Approved") << QStringLiteral("Final Approved");
    return choices;
}

} // namespace pelmora::tasks
