#pragma once

#include "datagen/Catalogue.h"

#include <QDate>
#include <QString>

namespace pelmora::db {
class Database;
}

namespace pelmora::datagen {

class Random;
class Tally;

// The last numbers that the generated history handed out, jobs and bookings together: a job saved
// afterwards takes the next ones of the series.
struct LastNumbers {
    QString batchNoL; // yy/nnnnn of kind L
    QString batchNoI;
    QString sampleId; // yy-nnnnn
};

// Writes jobsPerDay jobs on every working day from `from` to `until` (weekdays that are not
// holidays) with their samples, lines, group items, ISO links, bookings, print log, milestone
// dates and change requests, each job at the point of the workflow that its age gives, and the
// stored job and sample statuses equal to their roll-ups. Opens its own transactions (one per
// month of work); sets the recent-data windows of company_version to the first ids of two and
// three years before `until`.
LastNumbers WriteJobHistory(db::Database& db, Random& random, const Catalogue& catalogue, const QDate& from,
                            const QDate& until, int jobsPerDay, Tally& tally);

} // namespace pelmora::datagen
