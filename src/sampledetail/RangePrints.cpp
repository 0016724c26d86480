/*
 * Turns typed rows of sample IDs into the samples to print, and parts them into those that may be
 * certified and those left out with a reason. CheckSampleRanges works on the typed text alone;
 * samples builds one query from all rows, and certificateSamples judges each sample that query
 * returns. The class does not run the check itself, so a caller that needs the limit kept must
 * call it first.
 */
#include "sampledetail/RangePrints.h"

#include "db/Query.h"
#include "sampledetail/SamplePrintability.h"

namespace pelmora::sampledetail {

namespace {

const QString kUntouched = QStringLiteral("__-_____");
const QString kAcrossFiscalYears = QStringLiteral("Cannot print across fiscal year");

// The running number of a sample ID typed whole ("26-00012" gives 12).
int runningNumber(const QString& sampleId)
{
    return sampleId.mid(3).toInt();
}

bool typedWhole(const QString& sampleId)
{
    return sampleId.size() == kUntouched.size() && !sampleId.contains(QLatin1Char('_'));
}

// Why a sample may not be certified now; empty when it may.
QString whyNotPrintable(const std::optional<Printability>& p)
{
    if (!p)
        return QStringLiteral("the job is no longer there");
    // Must come before the sum test below: with no counted line, 0 + 0 equals 0 and the sample
    // would pass.
    if (p->counted == 0)
        return QStringLiteral("no line to certify");
    if (p->expired > 0)
        return QStringLiteral("a line has expired");
    // With 4 counted lines, 2 approved and 1 finished, 3 differs from 4 and the sample is held
    // back.
    if (p->approved + p->finished != p->counted)
        return p->shipment && p->inA > 0 ? QStringLiteral("a line awaits the final approval")
                                         : QStringLiteral("a line is not approved yet");
    return {};
}

} // namespace

QString CheckSampleRanges(const QList<SampleIdRange>& ranges)
{
    int span = 0;
    for (const SampleIdRange& range : ranges) {
        if (range.from == kUntouched && range.to == kUntouched)
            continue;
        if (!typedWhole(range.from) || !typedWhole(range.to) || range.from.left(2) != range.to.left(2))
            return kAcrossFiscalYears;
        // "26-00003" to "26-00010" adds 7; without the floor at 0 a reversed row would make room
        // for the others.
        span += std::max(0, runningNumber(range.to) - runningNumber(range.from));
    }
    if (span > kRangePrintLimit)
        return QStringLiteral("Total number from range of multiple printing must less than %1 Sample ID (s).")
            .arg(kRangePrintLimit);
    return {};
}

QList<RangeSample> RangePrints::samples(bool splitReports) const
{
    QStringList rows;
    // Only the row's index goes into the SQL text; the loop below binds the typed IDs under the
    // same indexes.
    for (int i = 0; i < m_ranges.size(); ++i)
        rows << QStringLiteral("(sg.sample_no BETWEEN :from%1 AND :to%1)").arg(i);
    if (rows.isEmpty())
        return {};
    const QString withSplitReports =
        splitReports
            ? QStringLiteral(" AND EXISTS (SELECT 1 FROM splitsample ss WHERE ss.sample_regis_group_id = sg.id)")
            : QString();
    // DISTINCT folds a sample's several lines into one row, but a number found in two jobs gives
    // one row per job. The brackets around %1 make the split-report condition hold for every row
    // of the OR, not just the last.
    db::Query q(m_db, QStringLiteral("SELECT DISTINCT sg.sample_no, s.regis_flag, s.id"
                                     " FROM sample_regis_group sg JOIN sample_regis s ON s.id = sg.sample_regis_id"
                                     " WHERE (%1)%2 ORDER BY sg.sample_no, s.id")
                          .arg(rows.join(QStringLiteral(" OR ")), withSplitReports));
    for (int i = 0; i < m_ranges.size(); ++i)
        q.bind(QStringLiteral(":from%1").arg(i), m_ranges[i].from).bind(QStringLiteral(":to%1").arg(i), m_ranges[i].to);
    q.exec();
    QList<RangeSample> found;
    while (q.next())
        found.append({q.text(0), q.text(1), q.int64(2)});
    return found;
}

CertificateBatchSamples RangePrints::certificateSamples(bool splitReports) const
{
    CertificateBatchSamples batch;
    const SamplePrintability printability(m_db);
    for (const RangeSample& sample : samples(splitReports)) {
        const QString reason = whyNotPrintable(printability.of(sample.jobId, sample.sampleNo));
        if (reason.isEmpty())
            batch.printable.append(sample);
        else
            batch.leftOut.append({sample, reason});
    }
    return batch;
}

} // namespace pelmora::sampledetail
