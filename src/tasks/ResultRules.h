#pragma once

#include "common/Roles.h"

#include <QString>
#include <optional>

// The rules of a stored result that the result entry dialog and the multi-row task window share.
namespace pelmora::tasks {

// What a typed result becomes against the line's limits, or nothing when it stays as typed. Only
// a number is classified, and only when the LOD is a number: below the LOD it is "Not Detected";
// otherwise, when the LOQ is a number and the result is below it, "<" followed by the LOQ as it is
// written. The comparisons are strict: a result equal to a limit stays.
std::optional<QString> ResultFromLimits(const QString& result, const QString& lod, const QString& loq);

// The status that storing a result gives a line, or nothing when the status stays: a chemist's
// result always makes the line "RE"; a team leader's, section manager's, assistant general
// manager's, lab manager's or system administrator's only when the line was in "P" or "RR".
std::optional<QString> StatusAfterResult(common::Role role, const QString& statusAtLoad);

} // namespace pelmora::tasks
