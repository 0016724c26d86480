/*
 * Brings sample IDs onto the stored lines of a job in one transaction. IDs already shown in memory
 * are written first and their bookings marked used; after that, samples without an ID are
 * collected, sorted and given new numbers. The samples passed in are not changed, so the caller
 * has to carry the new IDs back into its job by means of the two parallel result lists.
 */
#include "registration/SampleIdGeneration.h"

#include "booking/BookingStore.h"
#include "booking/JobNumbers.h"
#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "workflow/StatusRollUp.h"

#include <QSet>
#include <algorithm>

namespace pelmora::registration {

namespace {

// Blank text and "N/A" count as no ID, so such samples can be given a new one.
bool showsSampleNo(const SampleRecord& sample)
{
    return sample.SampleNo && !sample.SampleNo->trimmed().isEmpty()
           && sample.SampleNo->trimmed() != QLatin1String("N/A");
}

// Dereferences every line id without a test; GenerateSampleIds turns away jobs with unsaved lines
// before it gets here.
QList<qint64> lineIds(const SampleRecord& sample)
{
    QList<qint64> ids;
    for (const workflow::TestLineRecord& line : sample.Lines)
        ids.append(*line.Id);
    return ids;
}

// Writes the number on those lines of the job that do not carry it yet; the lines written.
qint64 writeSampleNo(db::Database& db, qint64 jobId, const QString& sampleNo, const QList<qint64>& ids,
                     bool unnumberedOnly)
{
    const db::BoundIdList lines(db.dialect(), QStringLiteral("line"), ids);
    // With unnumberedOnly, lines that already have a number are left alone. Without it, lines
    // carrying a different number are overwritten and those already right are not counted, so a
    // repeated run reports no rows for them.
    db::Query update(db,
                     QStringLiteral("UPDATE sample_regis_group SET sample_no = :no"
                                    " WHERE sample_regis_id = :job AND %1 AND id IN %2")
                         .arg(unnumberedOnly ? QStringLiteral("sample_no = ''") : QStringLiteral("sample_no <> :no"),
                              lines.placeholders()));
    update.bind(QStringLiteral(":no"), sampleNo).bind(QStringLiteral(":job"), jobId);
    lines.bindTo(update);
    update.exec();
    return update.rowsAffected();
}

QSet<qint64> unnumberedLineIds(db::Database& db, qint64 jobId)
{
    db::Query q(db,
                QStringLiteral("SELECT id FROM sample_regis_group WHERE sample_regis_id = :job AND sample_no = ''"));
    q.bind(QStringLiteral(":job"), jobId);
    q.exec();
    QSet<qint64> ids;
    while (q.next())
        ids.insert(q.int64(0));
    return ids;
}

// The exception leaves GenerateSampleIds before its commit is reached.
void checkNotTaken(db::Database& db, const QString& sampleNo)
{
    db::Query taken(db, QStringLiteral("SELECT 1 FROM view_sample_no WHERE sample_no = :no"));
    taken.bind(QStringLiteral(":no"), sampleNo);
    if (taken.scalar())
        throw db::DbError(QStringLiteral("Generate sample ID"),
                          QStringLiteral("Sample ID %1 is taken already.").arg(sampleNo));
}

} // namespace

SampleIdGeneration GenerateSampleIds(db::Database& db, std::optional<qint64> jobId, const QDate& receiveDate,
                                     const QList<SampleRecord>& samples)
{
    SampleIdGeneration outcome;
    if (!jobId) {
        outcome.result = SampleIdGenerationResult::JobNotStored;
        return outcome;
    }
    // Checked for all samples before the transaction opens, so a refusal has written nothing. A
    // sample without lines passes and is later given no number.
    for (const SampleRecord& sample : samples) {
        if (std::any_of(sample.Lines.cbegin(), sample.Lines.cend(),
                        [](const workflow::TestLineRecord& line) { return !line.Id; })) {
            outcome.result = SampleIdGenerationResult::UnsavedLines;
            return outcome;
        }
    }

    db::Transaction tx(db);
    for (const SampleRecord& sample : samples) {
        if (showsSampleNo(sample) && writeSampleNo(db, *jobId, sample.SampleNo->trimmed(), lineIds(sample), false) > 0)
            outcome.storedIds.append(sample.SampleNo->trimmed());
    }
    booking::BookingStore(db).markSampleIdsUsed(outcome.storedIds);

    // The samples still without an ID on their stored lines, by their lowest such line.
    const QSet<qint64> unnumbered = unnumberedLineIds(db, *jobId);
    struct Waiting {
        qint64 lowestLineId;
        int sample;
        QList<qint64> lineIds;
    };
    QList<Waiting> waiting;
    for (int index = 0; index < samples.size(); ++index) {
        if (showsSampleNo(samples[index]))
            continue;
        QList<qint64> ids;
        for (qint64 id : lineIds(samples[index])) {
            if (unnumbered.contains(id))
                ids.append(id);
        }
        if (!ids.isEmpty())
            waiting.append({*std::min_element(ids.cbegin(), ids.cend()), index, ids});
    }
    std::sort(waiting.begin(), waiting.end(),
              [](const Waiting& a, const Waiting& b) { return a.lowestLineId < b.lowestLineId; });

    if (!waiting.isEmpty()) {
        // One number is requested per waiting sample, and numbers[i] belongs to waiting[i]
        // throughout the loop.
        const QStringList numbers = booking::JobNumbers::nextSampleIds(tx, receiveDate, int(waiting.size()));
        for (qsizetype i = 0; i < waiting.size(); ++i) {
            checkNotTaken(db, numbers[i]);
            writeSampleNo(db, *jobId, numbers[i], waiting[i].lineIds, true);
            workflow::RollUpSampleStatus(db, numbers[i], *jobId);
            // Appended together with the sample's index, which keeps both lists the same length
            // and in the same order.
            outcome.generatedIds.append(numbers[i]);
            outcome.numberedSamples.append(waiting[i].sample);
        }
    }
    tx.commit();
    outcome.result = outcome.storedIds.isEmpty() && outcome.generatedIds.isEmpty()
                         ? SampleIdGenerationResult::NothingToGenerate
                         : SampleIdGenerationResult::Generated;
    return outcome;
}

} // namespace pelmora::registration
