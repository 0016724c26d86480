#pragma once

#include "registration/RegistrationLookups.h"
#include "registration/SampleRecord.h"

namespace pelmora::db {
class Database;
}

// The first chemist of a sample: the analyst who takes the sample first. The registration window
// offers the active catalogue analysts of the sample's analyses and proposes the analyst of the
// sample's first line.
namespace pelmora::registration {

// Rewrites AnalystListSql of every sample: the catalogue analysts of its single items, and of its
// groups the group's own analyst and the analysts of every item that the catalogue puts in the
// group (ordered by the job or not). One read of the catalogue for the whole job; each id once.
// A line flagged "i" or "I" is a single item, any other flag a group.
void BuildAnalystLists(db::Database& db, QList<SampleRecord>& samples);

// The active staff among the ids, by name, for the first-chemist box; nothing for no ids.
QList<ListChoice> FirstChemistChoices(db::Database& db, const QList<qint64>& staffIds);

// Makes the analyst of the sample's first line its first chemist, over any earlier choice and
// whether that analyst is active or not. Returns the name as the box shows it (upper case); a
// sample without lines keeps its first chemist and gives its name unchanged.
QString SetFirstChemistFromFirstLine(SampleRecord& sample);

} // namespace pelmora::registration
