/*
 * Moves the entry boxes and the Items window's lines into the job's sample records, and looks up
 * sample types, MRL matrices and stored sample IDs. Confirming an entry and taking lines back
 * after a removal both go through TakeSampleLines, so method texts and the first chemist are
 * treated alike on either path. The functions that take the job or a sample change memory only;
 * those that take the database only read.
 */
#include "registration/SampleEntry.h"

#include "db/Query.h"
#include "registration/FirstChemist.h"

namespace pelmora::registration {

// The first arrow decides: "M1-->HPLC" gives "HPLC", and "A-->B-->C" gives "B-->C".
QString MethodNameOf(const QString& methodText)
{
    const qsizetype arrow = methodText.indexOf(QLatin1String("-->"));
    return arrow < 0 ? methodText : methodText.mid(arrow + 3);
}

int ConfirmSample(JobModel& job, std::optional<int> index, const SampleEntryValues& entry,
                  QList<workflow::TestLineRecord> lines)
{
    // An index outside the list counts as no index. The new sample is appended before the
    // reference below is taken, because growing the list can move its elements.
    if (!index || *index < 0 || *index >= job.JobSamples.size()) {
        job.JobSamples.append(SampleRecord{});
        index = int(job.JobSamples.size() - 1);
    }
    SampleRecord& sample = job.JobSamples[*index];
    sample.SampleId = entry.sampleTypeId;
    // The cut comes before the trim, so a text of 260 characters with two leading blanks keeps at
    // most 253.
    sample.SampleDescription = entry.description.left(kSampleDescriptionLength).trimmed();
    sample.SampleNo = entry.sampleNo;
    sample.CustomerReference = entry.customerReference;
    sample.LabIden = entry.labIden;
    sample.Remarks = entry.remarks;
    sample.SampleCode = entry.sampleCode;
    sample.CommodityName = entry.commodityName;
    sample.CommodityId = entry.commodityId;
    sample.MatrixName = entry.matrixName;
    sample.MatrixCountry = entry.matrixCountry;
    sample.MatrixMrlId = entry.matrixMrlId;
    TakeSampleLines(sample, std::move(lines));
    return *index;
}

void TakeSampleLines(SampleRecord& sample, QList<workflow::TestLineRecord> lines)
{
    for (workflow::TestLineRecord& line : lines) {
        line.MethodDetail = MethodNameOf(line.MethodDetail);
        for (workflow::TestDetailRecord& member : line.Details)
            member.MethodDetail = MethodNameOf(member.MethodDetail);
    }
    sample.Lines = std::move(lines);
    // Must follow the assignment of the lines, since the chemist comes from the first of them.
    SetFirstChemistFromFirstLine(sample);
}

void TakeItemsResult(JobModel& job, const GroupItemListResult& result)
{
    job.WorkTestLines = result.WorkTestLines;
    job.WorkTestLineCount = result.WorkTestLineCount;
    job.WorkTestLinesDone = result.WorkTestLinesDone;
    const std::optional<int> index = job.CurrentSampleIndex;
    // Only the first WorkTestLineCount entries go to the sample; entries beyond that count are
    // left out.
    if (result.LinesRemoved && index && *index >= 0 && *index < job.JobSamples.size())
        TakeSampleLines(job.JobSamples[*index], result.WorkTestLines.mid(0, result.WorkTestLineCount));
}

std::optional<int> SampleShowingNo(const QList<SampleRecord>& samples, const QString& sampleNo,
                                   std::optional<int> except)
{
    for (int i = 0; i < samples.size(); ++i) {
        // Only the sample's side is trimmed, so sampleNo has to arrive trimmed. An empty except
        // equals no index, and then no sample is skipped.
        if (i != except && samples[i].SampleNo && samples[i].SampleNo->trimmed() == sampleNo)
            return i;
    }
    return std::nullopt;
}

// When several types share a code, the lowest id wins. The inner join leaves out a type that has
// no commodity row.
std::optional<SampleTypeByCode> FindSampleTypeByCode(db::Database& db, const QString& code)
{
    db::Query q(
        db,
        QStringLiteral(
            "SELECT s.id, s.code, s.name, c.bkk_code || ' ' || c.name FROM sample s JOIN commodity c ON c.id = s.commodity_id"
            " WHERE s.code = :code ORDER BY s.id"));
    q.bind(QStringLiteral(":code"), code);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return SampleTypeByCode{q.int64(0), q.text(1), q.text(2), q.text(3)};
}

// The country is reached through the matrix's currency. Of several matches the lowest id is
// returned.
std::optional<qint64> FindMrlMatrix(db::Database& db, const QString& country, const QString& matrixName)
{
    db::Query q(db, QStringLiteral("SELECT m.id FROM matrix_mrl m JOIN currency c ON c.id = m.currency_id"
                                   " WHERE c.country = :country AND m.name = :name ORDER BY m.id"));
    q.bind(QStringLiteral(":country"), country).bind(QStringLiteral(":name"), matrixName);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return q.int64(0);
}

StoredSampleNoFacts ReadStoredSampleNoFacts(db::Database& db, const QString& sampleNo)
{
    StoredSampleNoFacts facts;
    if (sampleNo.isEmpty())
        return facts;
    db::Query taken(db, QStringLiteral("SELECT 1 FROM view_sample_no_f WHERE sample_no = :no"));
    taken.bind(QStringLiteral(":no"), sampleNo);
    facts.stored = taken.scalar().has_value();
    if (!facts.stored)
        return facts;

    // max() yields NULL when no line carries a matrix; NULL and 0 both end the search with stored
    // set and no matrix.
    db::Query matrix(db, QStringLiteral("SELECT max(matrix_mrl_id) FROM sample_regis_group WHERE sample_no = :no"));
    matrix.bind(QStringLiteral(":no"), sampleNo);
    const std::optional<QVariant> id = matrix.scalar();
    if (!id || id->isNull() || id->toLongLong() == 0)
        return facts;

    db::Query named(
        db,
        QStringLiteral(
            "SELECT c.country, m.name FROM matrix_mrl m JOIN currency c ON c.id = m.currency_id WHERE m.id = :matrix"));
    // The id is kept even if its matrix row is gone; matrixFound then stays false and the names
    // stay empty.
    facts.matrixId = id->toLongLong();
    named.bind(QStringLiteral(":matrix"), *facts.matrixId);
    named.exec();
    if (named.next()) {
        facts.matrixFound = true;
        facts.country = named.text(0);
        facts.matrixName = named.text(1);
    }
    return facts;
}

} // namespace pelmora::registration
