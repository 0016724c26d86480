#include "registration/JobStore.h"

#include "registration/JobHeaderRows.h"
#include "registration/JobLineRows.h"
#include "workflow/IsoLinks.h"
#include "workflow/IsoMarkTexts.h"

#include <algorithm>

namespace pelmora::registration {

namespace {

// The five digits after "yy-" of a sample ID; 0 for a sample without one. Samples of one number
// keep the order of their lowest line id.
int sampleNumberPart(const std::optional<QString>& sampleNo)
{
    return sampleNo ? sampleNo->mid(3, 5).toInt() : 0;
}

// Gives the group lines their items, then puts lines and samples in the order the window shows.
void arrange(QList<SampleRecord>& samples, QHash<qint64, QList<workflow::TestDetailRecord>>& details)
{
    for (SampleRecord& sample : samples) {
        for (workflow::TestLineRecord& line : sample.Lines) {
            if (!line.IsSingleItem())
                line.Details = details.take(*line.Id);
        }
        std::stable_sort(sample.Lines.begin(), sample.Lines.end(),
                         [](const workflow::TestLineRecord& a, const workflow::TestLineRecord& b) {
                             return std::pair(a.OrderNo, *a.Id) < std::pair(b.OrderNo, *b.Id);
                         });
    }
    std::stable_sort(samples.begin(), samples.end(), [](const SampleRecord& a, const SampleRecord& b) {
        return sampleNumberPart(a.SampleNo) < sampleNumberPart(b.SampleNo);
    });
}

// The ISO marks of the item lines and group items, two reads for the whole job. Group lines carry
// none: their items do.
void readIsoMarks(db::Database& db, QList<SampleRecord>& samples)
{
    QList<qint64> lineIds;
    QList<qint64> detailIds;
    for (const SampleRecord& sample : std::as_const(samples)) {
        for (const workflow::TestLineRecord& line : sample.Lines) {
            if (line.IsSingleItem())
                lineIds << *line.Id;
            for (const workflow::TestDetailRecord& detail : line.Details)
                detailIds << *detail.Id;
        }
    }
    using workflow::IsoMarkOwner;
    const QHash<qint64, workflow::IsoMarkTexts> lineMarks =
        workflow::ReadIsoMarkTexts(db, IsoMarkOwner::GroupLine, lineIds);
    const QHash<qint64, workflow::IsoMarkTexts> detailMarks =
        workflow::ReadIsoMarkTexts(db, IsoMarkOwner::DetailLine, detailIds);
    const auto take = [](const QHash<qint64, workflow::IsoMarkTexts>& marks, workflow::AnalysisLineFields& fields) {
        const workflow::IsoMarkTexts found = marks.value(*fields.Id);
        fields.Iso = found.names;
        fields.IdIso = found.ids;
    };
    for (SampleRecord& sample : samples) {
        for (workflow::TestLineRecord& line : sample.Lines) {
            if (line.IsSingleItem())
                take(lineMarks, line);
            for (workflow::TestDetailRecord& detail : line.Details)
                take(detailMarks, detail);
        }
    }
}

} // namespace

std::optional<RegisteredJob> JobStore::load(const QString& regisFlag, const QString& batchNo)
{
    std::optional<JobHeader> header = ReadJobHeader(m_db, regisFlag, batchNo);
    if (!header)
        return std::nullopt;
    const qint64 jobId = *header->Id;
    QHash<qint64, QList<workflow::TestDetailRecord>> details = ReadJobDetails(m_db, jobId);

    RegisteredJob job;
    job.header = *std::move(header);
    job.samples = ReadJobSamples(m_db, jobId);
    arrange(job.samples, details);
    readIsoMarks(m_db, job.samples);
    job.isoScope = workflow::BatchScope(m_db, jobId);
    return job;
}

} // namespace pelmora::registration
