/*
 * Carries samples between the job in memory, the entry panel and the receipt list, and reaches the
 * database for lookups and deletion. The link between them is job.CurrentSampleIndex: empty while
 * the entry holds a new sample, set by showSelectedSample to the listed sample that a later
 * confirm or delete works on. Methods that change the job mark it changed, and those that add,
 * replace or remove a sample also rebuild the receipt and analyst lists. Database work runs inside
 * RunAction, whose false result stops an action before it changes the job.
 */
#include "registration/ui/SampleEditing.h"

#include "common/AppState.h"
#include "registration/CatalogueReader.h"
#include "registration/FirstChemist.h"
#include "registration/JobStatusWords.h"
#include "registration/SampleCopy.h"
#include "registration/SampleDeletion.h"
#include "registration/SampleEntry.h"
#include "registration/SampleRemoval.h"
#include "registration/ui/CopySampleWarnings.h"
#include "registration/ui/JobHeaderBar.h"
#include "registration/ui/ReceiptListPanel.h"
#include "registration/ui/RegistrationDesk.h"
#include "registration/ui/SampleEntryPanel.h"
#include "registration/ui/SampleIdEditing.h"
#include "registration/ui/TermsPanel.h"
#include "registration/ui/WindowFilling.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistry.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"
#include "workflow/StatusVocabulary.h"

#include <QMenu>

namespace pelmora::registration::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Warning ");

} // namespace

SampleEditing::SampleEditing(RegistrationDesk& desk, SampleIdEditing& sampleIds, QObject* parent)
    : QObject(parent), m_desk(desk), m_sampleIds(sampleIds)
{
}

void SampleEditing::newSample()
{
    if (m_desk.denied(RegistrationAction::NewSample))
        return;
    // The right is checked in newSample alone, so callers of newSampleEntry get an empty entry
    // whatever the role.
    newSampleEntry();
}

void SampleEditing::newSampleEntry()
{
    const WindowFilling filling(m_desk.filling);
    m_desk.registration.EditingListedSample = false;
    m_desk.registration.CurrentMrlMatrixId.reset();
    m_desk.sampleEntry->startNewSample();
    // Without this reset a later confirmSample would hand ConfirmSample the index of the sample
    // shown before.
    m_desk.job.CurrentSampleIndex.reset();
}

void SampleEditing::pickSampleType()
{
    common::AppState& state = m_desk.state;
    // A closed dialog is not enough: the picked id must also be set, because it is dereferenced
    // below.
    if (!m_desk.windows.showModal(shell::forms::frmSample) || !state.PickedSampleTypeId)
        return;
    const WindowFilling filling(m_desk.filling);
    // The commodities are refilled before the pick is shown, since showing it puts the type's
    // commodity into that box. The result is ignored, so a failed reload does not lose the pick.
    widgets::RunAction(kErrorTitle, [&] { m_desk.sampleEntry->reloadCommodities(); });
    m_desk.sampleEntry->showPickedSampleType({*state.PickedSampleTypeId, state.PickedSampleTypeCode,
                                              state.PickedSampleTypeName, state.PickedSampleTypeCommodity});
    m_desk.job.CurrentSampleIndex.reset();
    // Comes last because showPickedSampleType enables the items button without looking at the
    // role.
    m_desk.applyRights();
}

void SampleEditing::findSampleTypeByCode()
{
    std::optional<SampleTypeByCode> type;
    // A failed lookup leaves the entry as it was; only a lookup that ran and found no type goes on
    // to refuse the code.
    if (!widgets::RunAction(kErrorTitle,
                            [&] { type = FindSampleTypeByCode(m_desk.db(), m_desk.sampleEntry->fields().code); }))
        return;
    const WindowFilling filling(m_desk.filling);
    if (!type) {
        widgets::WarnSearchNotFound();
        m_desk.sampleEntry->refuseSampleCode();
        return;
    }
    m_desk.sampleEntry->showSampleType(*type);
    m_desk.job.CurrentSampleIndex.reset();
}

void SampleEditing::showSelectedSample()
{
    RegistrationState& registration = m_desk.registration;
    JobModel& job = m_desk.job;
    registration.EditingListedSample = true;
    const std::optional<ReceiptRowSource> source = m_desk.receipt->selectedSource();
    // The row's sample number is a zero-based index into JobSamples and must still lie inside it:
    // with 3 samples, 2 loads and 3 is ignored. When a condition fails the entry keeps its content
    // and only the rights are applied.
    if (m_desk.receipt->hasRows() && registration.ListClickLoadsSample && source
        && source->sample < job.JobSamples.size()) {
        const WindowFilling filling(m_desk.filling);
        SampleRecord& sample = job.JobSamples[source->sample];
        const QString shownNo = sample.SampleNoShown();
        // The placeholder becomes an empty string, so the ID box shows blank and showSample leaves
        // the delete button off.
        const QString sampleNo = shownNo == QLatin1String("N/A") ? QString() : shownNo.trimmed();
        StoredSampleNoFacts facts;
        QList<ListChoice> chemists;
        // Both results are declared outside the action and its outcome is not tested, so after a
        // failed read the sample is still shown, with whatever was read before the failure and
        // defaults for the rest.
        widgets::RunAction(kErrorTitle, [&] {
            facts = ReadStoredSampleNoFacts(m_desk.db(), sampleNo);
            chemists = FirstChemistChoices(m_desk.db(), sample.AnalystListSql);
        });
        const QString firstChemist =
            sample.FirstChemist.isEmpty() ? SetFirstChemistFromFirstLine(sample) : sample.FirstChemist;
        // confirmSample later writes this id into the sample as matrixMrlId, so it has to follow
        // the sample being shown.
        registration.CurrentMrlMatrixId = facts.matrixId;
        job.CurrentSampleIndex = source->sample;
        m_desk.sampleEntry->showSample(sample, sampleNo, facts, chemists, firstChemist);
    }
    m_desk.applyRights();
}

void SampleEditing::confirmSample()
{
    JobModel& job = m_desk.job;
    RegistrationState& registration = m_desk.registration;
    SampleEntryPanel& entryPanel = *m_desk.sampleEntry;
    const SampleEntryFields shown = entryPanel.fields();
    // When this is false nothing is written to the job and no message appears; only the status
    // word at the end is worked out again.
    const bool confirmable = !shown.typeId.trimmed().isEmpty() && job.WorkTestLineCount > 0 && job.WorkTestLinesDone;
    if (confirmable) {
        if (!shown.commodityId) {
            widgets::WarnPleaseSelect(QStringLiteral("commodity"));
            entryPanel.focusCommodity();
            return;
        }
        const SampleRecord* editing = m_desk.currentSample();
        // A listed sample that keeps its own ID skips the booking check; a new sample, or a
        // changed ID, has to pass it.
        if (shown.sampleNo && !(editing && editing->SampleNo == shown.sampleNo)) {
            // Three answers are possible: empty stops without a further message, false tells the
            // user the ID is not booked, true goes on.
            const std::optional<bool> booked = m_sampleIds.isOwnBookedSampleId(*shown.sampleNo);
            if (!booked)
                return;
            if (!*booked) {
                m_sampleIds.tellSampleIdNotBooked(*shown.sampleNo);
                return;
            }
        }
        SampleEntryValues entry;
        entry.sampleTypeId = shown.typeId.trimmed().toLongLong();
        entry.sampleCode = shown.code;
        entry.description = shown.description;
        entry.customerReference = shown.reference;
        entry.sampleNo = shown.sampleNo;
        entry.commodityId = *shown.commodityId;
        entry.commodityName = shown.commodity;
        entry.labIden = shown.labIden;
        entry.remarks = m_desk.terms->remarks();
        entry.matrixMrlId = registration.CurrentMrlMatrixId;
        entry.matrixName = shown.matrixName;
        entry.matrixCountry = shown.country;
        ConfirmSample(job, job.CurrentSampleIndex, entry, job.WorkTestLines.mid(0, job.WorkTestLineCount));
        m_desk.markChanged();
        m_desk.clearSampleEntry();
        m_desk.refreshReceiptList();
        m_desk.buildAnalystLists();
        job.CurrentSampleIndex.reset();
        entryPanel.focusSampleCode();
    }
    registration.CurrentJobStatusText = JobStatusWordAfterConfirm(job.JobSamples, registration.CurrentJobStatusText);
}

void SampleEditing::deleteSample()
{
    if (m_desk.denied(RegistrationAction::DeleteSample))
        return;
    const auto cannotDelete = [](widgets::MessageKind kind) {
        widgets::tell({QStringLiteral("warning"), QStringLiteral("Cannot delete sample "), kind});
    };
    if (!m_desk.receipt->hasRows()) {
        cannotDelete(widgets::MessageKind::Warning);
        return;
    }
    JobModel& job = m_desk.job;
    const std::optional<int> index = job.CurrentSampleIndex;
    const SampleRecord* sample = m_desk.currentSample();
    // The index dereferenced at the removal below relies on this check having found a current
    // sample.
    if (!sample)
        return;
    QString highest;
    if (!widgets::RunAction(kErrorTitle, [&] { highest = HighestStoredSampleNo(m_desk.db()); }))
        return;
    if (m_desk.header->shownStatus() != QLatin1String("Sample Entered")) {
        cannotDelete(widgets::MessageKind::Information);
        return;
    }
    const auto notLast = [] {
        widgets::tell({QStringLiteral("Warning"), QStringLiteral("You can only delete last sample number"),
                       widgets::MessageKind::Information});
    };
    // A sample without an ID passes. With one, it must equal the highest stored number: if that is
    // 120, sample 119 is refused.
    if (HasSampleNo(*sample) && sample->SampleNo->trimmed() != highest) {
        notLast();
        return;
    }
    if (!widgets::ConfirmDeleteAndRefresh())
        return;

    const std::optional<qint64> jobId = m_desk.header->storedJobId();
    SampleRemoval removal;
    // A job without a stored id skips the database, and removal keeps its default values. For a
    // stored job the deletion has to succeed before the model is touched, so a failure leaves the
    // sample in both places.
    if (jobId && !widgets::RunAction(kErrorTitle, [&] { removal = DeleteStoredSample(m_desk.db(), *jobId, *sample); }))
        return;
    // The deletion reports this condition too, because the highest number was read before the user
    // was asked and may have moved on since.
    if (removal.result == SampleRemovalResult::NotLastNumber) {
        notLast();
        return;
    }
    // The backup is taken while the sample is still in the job. After the removal the sample
    // pointer must not be used again.
    BackupJobSamples(job);
    RemoveSampleFromModel(job, *index);
    m_desk.markChanged();
    m_desk.refreshReceiptList();
    m_desk.clearSampleEntry();
    m_desk.buildAnalystLists();
    RegistrationState& registration = m_desk.registration;
    // An unstored job goes back to the entered status, a stored one takes the status the deletion
    // returned, and if none was returned the word stays as it was.
    if (!jobId)
        registration.CurrentJobStatusText = QStringLiteral("Sample Entered");
    else if (removal.jobStatus)
        registration.CurrentJobStatusText = workflow::StatusCodeToText(*removal.jobStatus);
    m_desk.header->showStatus(registration.CurrentJobStatusText);
}

void SampleEditing::copySample()
{
    if (m_desk.denied(RegistrationAction::CopySample))
        return;
    const std::optional<ReceiptRowSource> source = m_desk.receipt->selectedSource();
    CopySampleOutcome outcome;
    if (!widgets::RunAction(kErrorTitle, [&] {
            CatalogueReader catalogue(m_desk.db());
            outcome =
                AppendSampleCopy(m_desk.job, source ? std::optional<int>(source->sample) : std::nullopt, catalogue);
        }))
        return;
    if (outcome.status == CopySampleOutcome::Status::Copied) {
        m_desk.markChanged();
        m_desk.refreshReceiptList();
        m_desk.buildAnalystLists();
        // The copy has a row to select only once the list has been refreshed, and
        // showSelectedSample reads that selection.
        m_desk.receipt->selectFirstRowOfSample(outcome.newIndex);
        showSelectedSample();
    }
    // Runs for every outcome of a completed action, not just for a successful copy.
    ShowCopySampleWarnings(outcome);
}

void SampleEditing::listMouseUp(Qt::MouseButton button, const QPoint& globalPos)
{
    if (button == Qt::RightButton && m_desk.receipt->hasRows()) {
        // The chosen entry runs before the list's clicks are switched off.
        m_desk.receiptMenu->exec(globalPos);
        // exec blocks until the menu closes, so showSelectedSample, called by a menu entry, still
        // sees the earlier value.
        m_desk.registration.ListClickLoadsSample = false;
    } else {
        m_desk.registration.ListClickLoadsSample = true;
    }
}

void SampleEditing::storeFirstChemist(qint64 staffId, const QString& name)
{
    SampleRecord* sample = m_desk.currentSample();
    // A new sample that is not yet in the job has no record to write to, so the choice is dropped
    // here.
    if (!sample)
        return;
    sample->FirstChemistId = staffId;
    sample->FirstChemist = name;
    m_desk.markChanged();
}

} // namespace pelmora::registration::ui
