#pragma once

#include <QString>

namespace pelmora::db {
class Database;
}

namespace pelmora::workflow {

// The status word of a sample: the word of its stored sample_status, or, where none is stored,
// the word that DeriveSampleStatus works out from its lines. Empty when no line carries the
// sample number (or the number is empty).
QString SampleStatusText(db::Database& db, const QString& sampleNo);

// The status word of a sample from its leaf lines in the recent-data window: the code that the
// roll-up would store, shown as its word ("Processing" for a sample in progress). Lines whose
// statuses decide no code (all "CR", say) show the word of that one status; several such statuses
// give the empty text, and so does a sample with no line in the window.
QString DeriveSampleStatus(db::Database& db, const QString& sampleNo);

} // namespace pelmora::workflow
