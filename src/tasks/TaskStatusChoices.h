#pragma once

#include "common/Roles.h"

#include <QStringList>

namespace pelmora::tasks {

// The words that the task list's status box offers a role, in list order: "Sample Entered",
// "Processing & Reworked" (the second entry, chosen when the screen opens), "Result Entered",
// "Approved Result", then by role "Finished" (Chm); "Approved", "Final Approved", "Finished",
// "Expired" (LM, SM, TL, SSD, AsstGM); "Expired" (any other role). Role codes are trimmed.
QStringList TaskListStatusChoices(common::Role role);

// The words of the multi-row task window's status box: the same first four, then by role
// "Finished" (Chm); "Approved", "Final Approved", "Finished" (LM, AsstGM, SSD); "Approved",
// "Final Approved" (SM, TL); nothing more for any other role.
QStringList MultiTaskStatusChoices(common::Role role);

// The index of "Processing & Reworked" among the choices.
constexpr int kProcessingChoiceIndex = 1;

} // namespace pelmora::tasks
