/*
 * Confirms samples with their analyses, refreshes MRL values and adds samples from an MRL matrix.
 * chooseItems looks up the matrix, then follows the path for a listed or a new sample; both can
 * open the Items window through chooseAnalyses, which puts the result into the job. Job, state and
 * panels are shared through the desk, and the matrix id must be set there before the Items request
 * is built or a sample rewritten. Steps that change the job end by rebuilding the list and
 * selecting the row again.
 */
#include "registration/ui/SampleAnalyses.h"

#include "common/AppState.h"
#include "registration/CatalogueReader.h"
#include "registration/JobStatusWords.h"
#include "registration/MatrixSample.h"
#include "registration/MrlRefresh.h"
#include "registration/SampleEntry.h"
#include "registration/StoredJob.h"
#include "registration/ui/ChooseSampleAnalyses.h"
#include "registration/ui/JobHeaderBar.h"
#include "registration/ui/ReceiptListPanel.h"
#include "registration/ui/RegistrationDesk.h"
#include "registration/ui/SampleEditing.h"
#include "registration/ui/SampleEntryPanel.h"
#include "registration/ui/SampleIdEditing.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"

namespace pelmora::registration::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Warning ");

void tellMatrixMissing()
{
    widgets::ShowInformation(QStringLiteral("This MRL matrix with country does not exist "));
}

} // namespace

// Only references are kept, so the desk and both editors must outlive this object.
SampleAnalyses::SampleAnalyses(RegistrationDesk& desk, SampleEditing& samples, SampleIdEditing& sampleIds,
                               QObject* parent)
    : QObject(parent), m_desk(desk), m_samples(samples), m_sampleIds(sampleIds)
{
}

void SampleAnalyses::chooseItems()
{
    if (m_desk.denied(RegistrationAction::ConfirmSample))
        return;
    RegistrationState& registration = m_desk.registration;
    JobModel& job = m_desk.job;
    const SampleEntryFields shown = m_desk.sampleEntry->fields();
    std::optional<qint64> matrix;
    // A failed lookup returns before the current matrix id is touched; one that finds nothing goes
    // on and clears it.
    if (!widgets::RunAction(kErrorTitle, [&] { matrix = FindMrlMatrix(m_desk.db(), shown.country, shown.matrixName); }))
        return;
    registration.CurrentMrlMatrixId = matrix;
    // Two empty boxes mean that no matrix is wanted, which is accepted. A country alone that leads
    // to no matrix counts as missing.
    const bool matrixFound = matrix || (shown.country.isEmpty() && shown.matrixName.isEmpty());

    // The sample whose first row the list shows selected afterwards.
    const int shownSample = job.CurrentSampleIndex.value_or(int(job.JobSampleCount()));
    // Null means that the entry stands for a new sample. Its index was taken above as the present
    // count: with 3 samples, the new one is looked for at index 3.
    SampleRecord* sample = m_desk.currentSample();
    const bool itemsShown = sample ? confirmListedSample(*sample, matrixFound) : confirmNewSample(matrixFound);

    // These steps run after a refusal too. The refresh clears the selection, so the row is
    // selected after it, and the sample is shown last, once the analyst lists are rebuilt.
    m_desk.refreshReceiptList();
    m_desk.receipt->selectFirstRowOfSample(shownSample);
    m_desk.buildAnalystLists();
    m_samples.showSelectedSample();

    // An empty status text also skips the update of the stored status below.
    if (registration.CurrentJobStatusText.isEmpty())
        return;
    m_desk.header->showStatus(registration.CurrentJobStatusText);
    if (itemsShown && !registration.IsNewJob && !registration.LoadedBatchNo.isEmpty()) {
        // Lines that the Items window removed are gone from the database already: the stored job's
        // status follows its stored lines. A click that was refused wrote nothing.
        widgets::RunAction(kErrorTitle, [&] {
            RollUpStoredJobStatus(m_desk.db(), registration.CurrentRegisFlag, registration.LoadedBatchNo);
        });
        // Computed from the samples in memory; an empty text leaves the status shown above in
        // place.
        const QString recomputed = RecomputeJobStatusText(job.JobSamples);
        if (!recomputed.isEmpty())
            m_desk.header->showStatus(recomputed);
    }
}

bool SampleAnalyses::confirmListedSample(SampleRecord& sample, bool matrixFound)
{
    // Editing and choosing items take separate clicks. When the entry differs, this click only
    // writes it into the sample; the Items window opens on a click that finds both alike. False
    // tells chooseItems to leave the stored status alone.
    if (entryDiffersFrom(sample)) {
        if (!rewriteSampleFromEntry(sample))
            return false;
        widgets::ShowInformation(QStringLiteral("    Change Completed "));
        m_desk.markChanged();
        return false;
    }
    // Checked only after the edits, so a changed entry is taken over even when no matrix was
    // found.
    if (!matrixFound) {
        tellMatrixMissing();
        return false;
    }
    chooseAnalyses();
    // With no work lines there is nothing to confirm, and the sample is left as it is.
    if (m_desk.job.WorkTestLineCount > 0)
        m_samples.confirmSample();
    // True even when the window gave no result, because it may already have removed stored lines.
    return true;
}

bool SampleAnalyses::confirmNewSample(bool matrixFound)
{
    SampleEntryPanel& entry = *m_desk.sampleEntry;
    const SampleEntryFields shown = entry.fields();
    if (shown.code.isEmpty() || shown.typeId.isEmpty()) {
        widgets::tell({kErrorTitle, QStringLiteral(" Please select Sample"), widgets::MessageKind::Warning});
        entry.selectSampleCode();
        return false;
    }
    if (!matrixFound) {
        tellMatrixMissing();
        return false;
    }
    const qint64 type = shown.typeId.trimmed().toLongLong();
    for (const SampleRecord& sample : m_desk.job.JobSamples) {
        // A duplicate needs both the same type and the same reference: type 12 may be listed once
        // for reference A and once for reference B.
        if (sample.SampleId == type && sample.CustomerReference.trimmed() == shown.reference) {
            widgets::tell({kErrorTitle, QStringLiteral("Sample already existed  "), widgets::MessageKind::Warning});
            entry.focusSampleCode();
            return false;
        }
    }
    chooseAnalyses();
    // Runs whatever the window returned; unlike for a listed sample, the number of work lines is
    // not asked first.
    m_samples.confirmSample();
    return true;
}

void SampleAnalyses::chooseAnalyses()
{
    JobModel& job = m_desk.job;
    RegistrationState& registration = m_desk.registration;
    GroupItemListRequest request;
    request.JobSamples = job.JobSamples;
    request.CurrentSampleIndex = job.CurrentSampleIndex;
    request.CurrentMrlMatrixId = registration.CurrentMrlMatrixId;
    request.RegisFlag = registration.CurrentRegisFlag;
    // Without a batch number in the header, the request carries an empty text.
    request.BatchNo = m_desk.header->batchNo() ? m_desk.header->batchText() : QString();
    const std::optional<GroupItemListResult> result = ChooseSampleAnalyses(m_desk.windows, request);
    // No result leaves the job and the status text untouched.
    if (!result)
        return;
    TakeItemsResult(job, *result);
    // A result without a status text keeps the earlier one, which chooseItems then shows.
    if (result->CurrentJobStatusText)
        registration.CurrentJobStatusText = *result->CurrentJobStatusText;
}

bool SampleAnalyses::entryDiffersFrom(const SampleRecord& sample) const
{
    const SampleEntryFields shown = m_desk.sampleEntry->fields();
    // "N/A" stands for no number, so such a sample matches an empty number box.
    const QString shownNo =
        sample.SampleNoShown() == QLatin1String("N/A") ? QString() : sample.SampleNoShown().trimmed();
    // Only the chemist's name is compared without regard to case. Country and matrix are not
    // compared, so changing just those leads on to the Items window instead of a rewrite.
    return shown.typeId != QString::number(sample.SampleId) || shown.code != sample.SampleCode
           || shown.description != sample.SampleDescription || shown.reference != sample.CustomerReference
           || shown.commodity != sample.CommodityName || shown.labIden != sample.LabIden
           || shown.firstChemist.compare(sample.FirstChemist, Qt::CaseInsensitive) != 0
           || shown.sampleNo.value_or(QString()) != shownNo;
}

bool SampleAnalyses::rewriteSampleFromEntry(SampleRecord& sample)
{
    SampleEntryPanel& entry = *m_desk.sampleEntry;
    const SampleEntryFields shown = entry.fields();
    // All checks come before the first write, so a refused entry leaves the sample unchanged.
    bool typeRead = false;
    const qint64 type = shown.typeId.trimmed().toLongLong(&typeRead);
    if (!typeRead) {
        widgets::tell({kErrorTitle, QStringLiteral(" Please select Sample"), widgets::MessageKind::Warning});
        entry.focusSampleCode();
        return false;
    }
    // The commodity must have an id; its text alone is not enough.
    if (!shown.commodityId) {
        widgets::WarnPleaseSelect(QStringLiteral("commodity"));
        entry.focusCommodity();
        return false;
    }
    // Only a number that is given and differs needs a booking check. An entry without a number
    // skips it and clears the sample's number below.
    const bool newNumber = shown.sampleNo && sample.SampleNo != shown.sampleNo;
    if (newNumber) {
        // There are three outcomes: no answer stops here without a further message, false is told
        // to the user, and true lets the number through.
        const std::optional<bool> booked = m_sampleIds.isOwnBookedSampleId(*shown.sampleNo);
        if (!booked)
            return false;
        if (!*booked) {
            m_sampleIds.tellSampleIdNotBooked(*shown.sampleNo);
            return false;
        }
    }
    sample.SampleId = type;
    // Cut first, then trimmed, so a blank left at the cut goes too: with a limit of 5, "ab c d"
    // would end as "ab c".
    sample.SampleDescription = shown.description.left(kSampleDescriptionLength).trimmed();
    sample.CustomerReference = shown.reference;
    sample.SampleNo = shown.sampleNo;
    sample.LabIden = shown.labIden.trimmed();
    sample.SampleCode = shown.code.trimmed();
    sample.CommodityId = *shown.commodityId;
    sample.CommodityName = shown.commodity.trimmed();
    // Without a chosen chemist the sample keeps its old id and name together.
    if (shown.firstChemistId) {
        sample.FirstChemistId = shown.firstChemistId;
        sample.FirstChemist = shown.firstChemist.trimmed();
    }
    // The matrix that chooseItems has just looked up, possibly none.
    sample.MatrixMrlId = m_desk.registration.CurrentMrlMatrixId;
    return true;
}

void SampleAnalyses::refreshMrl()
{
    if (m_desk.denied(RegistrationAction::RefreshMrl))
        return;
    const std::optional<ReceiptRowSource> source = m_desk.receipt->selectedSource();
    // The row describes the job as it was at the last refresh, so its place is checked against the
    // samples before use.
    if (!source || source->sample >= m_desk.job.JobSamples.size())
        return;
    // Read now, because the refresh below clears the selection and needs the number to restore it.
    const std::optional<int> row = m_desk.receipt->selectedRowNumber();
    MrlRefreshResult result = MrlRefreshResult::NothingChanged;
    if (!widgets::RunAction(kErrorTitle, [&] {
            result = RefreshMrlValues(m_desk.db(), m_desk.job.JobSamples[source->sample],
                                      m_desk.registration.CurrentMrlMatrixId);
        }))
        return;
    switch (result) {
    case MrlRefreshResult::Approved:
        widgets::ShowWarning(QStringLiteral("Cannot update MRL, items have been approve"));
        return;
    case MrlRefreshResult::NoMatrix:
        widgets::ShowWarning(QStringLiteral("This Sample ID does not assign matrix"));
        return;
    case MrlRefreshResult::NothingChanged:
        widgets::ShowWarning(QStringLiteral("The MRL values of this sample are up to date already."));
        return;
    // The only outcome that records unsaved work and rebuilds the list.
    case MrlRefreshResult::Refreshed:
        m_desk.markChanged();
        m_desk.refreshReceiptList(row);
        widgets::ShowWarning(QStringLiteral("MRL updated Completely "));
        return;
    }
}

void SampleAnalyses::addMatrixSample()
{
    const SampleEntryFields shown = m_desk.sampleEntry->fields();
    std::optional<qint64> matrix;
    if (!widgets::RunAction(kErrorTitle, [&] { matrix = FindMrlMatrix(m_desk.db(), shown.country, shown.matrixName); }))
        return;
    // Unlike in chooseItems, a lookup that finds nothing keeps the earlier matrix id.
    if (matrix)
        m_desk.registration.CurrentMrlMatrixId = matrix;

    // Both boxes are required here, whereas chooseItems also accepts both empty.
    if (shown.country.isEmpty() || shown.matrixName.isEmpty()) {
        widgets::WarnPleaseSelect(QStringLiteral("country and MRL matrix"));
        return;
    }
    if (!matrix) {
        tellMatrixMissing();
        return;
    }
    JobModel& job = m_desk.job;
    // An index means that the entry shows a listed sample, while this step only adds new ones.
    if (job.CurrentSampleIndex) {
        widgets::ShowInformation(QStringLiteral("Sample already selected, please new sample id "));
        return;
    }
    if (shown.typeId.trimmed().isEmpty()) {
        widgets::ShowInformation(QStringLiteral("Please select sample code "));
        return;
    }

    // Read into a local list first, so a failed read leaves the job as it was.
    QList<workflow::TestLineRecord> lines;
    if (!widgets::RunAction(kErrorTitle, [&] {
            CatalogueReader catalogue(m_desk.db());
            lines = MatrixSampleLines(catalogue, *matrix);
        }))
        return;
    // A sample without analyses could not be saved: nothing is added.
    if (lines.isEmpty()) {
        widgets::ShowInformation(QStringLiteral("This MRL matrix lists no items."));
        return;
    }

    SampleEntryValues entry;
    entry.sampleTypeId = shown.typeId.trimmed().toLongLong();
    entry.sampleCode = shown.code.trimmed();
    entry.description = shown.description;
    entry.customerReference = shown.reference;
    // The text that entryDiffersFrom treats as no number.
    entry.sampleNo = QStringLiteral("N/A");
    entry.commodityId = shown.commodityId.value_or(0);
    entry.commodityName = shown.commodity.trimmed();
    entry.labIden = shown.labIden.trimmed();
    entry.matrixMrlId = matrix;
    // Passing no index adds a new sample; the index returned is used to find its row below.
    const int index = ConfirmSample(job, std::nullopt, entry, lines);
    m_desk.markChanged();

    // The new sample has a row only after this refresh, so it cannot be selected earlier.
    m_desk.refreshReceiptList();
    m_desk.buildAnalystLists();
    m_desk.receipt->selectFirstRowOfSample(index);
    m_samples.showSelectedSample();
}

} // namespace pelmora::registration::ui
