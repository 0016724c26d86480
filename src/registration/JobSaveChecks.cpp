/*
 * Checks a job held in memory before it is saved and numbers its lines. Apart from one batch
 * number lookup in the database, the code works on the sample list alone. The search for a missing
 * id stops at the first gap and returns its place as data, which a separate function turns into
 * the message for the user.
 */
#include "registration/JobSaveChecks.h"

#include "db/Query.h"

namespace pelmora::registration {

bool HasDuplicateSample(const QList<SampleRecord>& samples)
{
    for (qsizetype i = 0; i < samples.size(); ++i) {
        // Starting at i + 1 compares each pair once: three samples give the pairs 0-1, 0-2 and
        // 1-2.
        for (qsizetype j = i + 1; j < samples.size(); ++j) {
            const SampleRecord& a = samples[i];
            const SampleRecord& b = samples[j];
            if (a.SampleId == b.SampleId && a.SampleDescription == b.SampleDescription
                && a.CustomerReference == b.CustomerReference)
                return true;
        }
    }
    return false;
}

bool JbiBatchExists(db::Database& db, const QString& batchNo, std::optional<qint64> exceptJobId)
{
    db::Query q(db,
                QStringLiteral(
                    "SELECT CASE WHEN EXISTS (SELECT 1 FROM sample_regis WHERE regis_flag = 'I' AND batch_no = :batch"
                    " AND id <> :except) THEN 1 ELSE 0 END"));
    // Ids start at 1, so 0 excepts no job.
    q.bind(QStringLiteral(":batch"), batchNo).bind(QStringLiteral(":except"), exceptJobId.value_or(0));
    return q.scalar().value_or(QVariant(0)).toInt() == 1;
}

void RenumberOrderNo(QList<SampleRecord>& samples)
{
    for (SampleRecord& sample : samples) {
        // The count restarts for each sample. An item line, a group line with three items and
        // another item line get 1, then 2, 3 and 4 on the items, then 5.
        int counter = 0;
        for (workflow::TestLineRecord& line : sample.Lines) {
            if (line.Details.isEmpty()) {
                line.OrderNo = ++counter;
                continue;
            }
            for (workflow::TestDetailRecord& detail : line.Details)
                detail.OrderNo = ++counter;
        }
    }
}

namespace {

// The id that a new leaf row cannot be stored without, if it lacks one.
QString missingWork(const workflow::AnalysisLineFields& fields)
{
    // Rows that already have an Id pass unchecked, since an update leaves their analyst and method
    // as stored.
    if (fields.Id)
        return {};
    if (!fields.AnalystsStaff)
        return QStringLiteral("analyst");
    if (!fields.MethodId)
        return QStringLiteral("method");
    return {};
}

} // namespace

std::optional<MissingLineId> FindMissingLineId(const QList<SampleRecord>& samples)
{
    for (qsizetype s = 0; s < samples.size(); ++s) {
        const SampleRecord& sample = samples[s];
        // Samples without lines are not written, so a missing first chemist does not block the
        // save.
        if (sample.Lines.isEmpty())
            continue;
        const int number = int(s + 1);
        if (!sample.FirstChemistId)
            return MissingLineId{number, {}, QStringLiteral("first chemist")};
        for (const workflow::TestLineRecord& line : sample.Lines) {
            if (line.IsSingleItem()) {
                if (const QString what = missingWork(line); !what.isEmpty())
                    return MissingLineId{number, line.Name, what};
                continue;
            }
            for (const workflow::TestDetailRecord& detail : line.Details) {
                if (const QString what = missingWork(detail); !what.isEmpty())
                    return MissingLineId{number, detail.ItemName, what};
            }
        }
    }
    return std::nullopt;
}

QString MissingLineIdText(const MissingLineId& missing)
{
    const QString sample = QStringLiteral("Sample %1").arg(missing.sampleNumber);
    if (missing.lineName.isEmpty())
        return QStringLiteral("%1 has no %2; please choose one before saving.").arg(sample, missing.what);
    // The three-argument form replaces the markers in one pass, so a "%3" inside an analysis name
    // stays as text.
    return QStringLiteral("%1, analysis \"%2\" has no %3; please choose one before saving.")
        .arg(sample, missing.lineName, missing.what);
}

} // namespace pelmora::registration
