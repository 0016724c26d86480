#pragma once

#include "registration/SampleRecord.h"

// The job's status word on the registration window, worked out from the lines in memory (stored or
// not). Two rules give it: the all-lines rule of a confirmed sample, which names a word only when
// every line of the job qualifies for it, and the highest-rank rule, which takes the most urgent
// status that any line has. The status stored in the database is rolled up elsewhere, from the
// stored lines.
namespace pelmora::registration {

// The all-lines rule: word (a word code "F", "A", "FA", anything else "Processing") when every line
// of every sample is in statusCode or canceled ("C"); for "A" lines in "FA" or "F" qualify too, for
// "FA" lines in "F". A sample without lines qualifies, and so does a job without samples. Returns
// the word, or current when a line does not qualify.
QString SetJobMessageIfAll(const QList<SampleRecord>& samples, const QString& statusCode, const QString& wordCode,
                           const QString& current);

// The word after a sample was confirmed: the all-lines rule tried for ("RE", "P"), ("P", "P"),
// ("RR", "P"), ("RM", "P"), ("RJ", "P"), ("AR", "P"), ("A", "A"), ("FA", "FA"), ("F", "F") in
// this order, each match overwriting the word before.
QString JobStatusWordAfterConfirm(const QList<SampleRecord>& samples, const QString& current);

// The highest-rank rule over every line, stored or not: "SE" first, then "RE", "P", "RR", "RM",
// "RJ", "AR" (as "P"), "A", "FA", "F", "CA", "C", "E"; other statuses do not count. The word of
// the code taken, or empty when no line counts.
QString RecomputeJobStatusText(const QList<SampleRecord>& samples);

} // namespace pelmora::registration
