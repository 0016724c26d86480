/*
 * Turns a status box's text into line status codes, testing the text that means two codes before
 * the single-word lookup.
 */
#include "tasks/TaskFilter.h"

#include "workflow/StatusVocabulary.h"

namespace pelmora::tasks {

QStringList TaskFilter::statusCodes(const QString& statusText)
{
    if (statusText == kProcessingAndReworked)
        return {QStringLiteral("P"), QStringLiteral("RR")};
    return {workflow::StatusTextToCode(statusText)};
}

} // namespace pelmora::tasks
