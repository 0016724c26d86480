/*
 * Brings sample IDs into the samples of the open job and keeps the GSI button in step with them. A
 * typed ID and one picked in the reservation window both end in checkTypedSampleId(), which asks
 * the booking store and may then change the desk's job model; generated IDs come back from
 * GenerateSampleIds() and are copied into the same model. The class holds no job data itself: it
 * works on the desk's model, panels and AppState. The two modal windows find their input in the
 * hand-off fields, which must be filled before they open.
 */
#include "registration/ui/SampleIdEditing.h"

#include "booking/BookingStore.h"
#include "common/AppState.h"
#include "registration/SampleEntry.h"
#include "registration/SampleIdGeneration.h"
#include "registration/ui/InformationPanel.h"
#include "registration/ui/JobHeaderBar.h"
#include "registration/ui/ReceiptListPanel.h"
#include "registration/ui/RegistrationDesk.h"
#include "registration/ui/SampleEntryPanel.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistry.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"

#include <QScopedValueRollback>

namespace pelmora::registration::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Warning ");
const QString kSaveFirst = QStringLiteral("Please save and generate Sample ID");

} // namespace

SampleIdEditing::SampleIdEditing(RegistrationDesk& desk, QObject* parent) : QObject(parent), m_desk(desk) {}

std::optional<bool> SampleIdEditing::isOwnBookedSampleId(const QString& sampleNo)
{
    // Set only inside the action, so a lookup that fails leaves it empty. Callers must tell that
    // apart from false, which means that the ID was looked up and is not a pending booking of the
    // user.
    std::optional<bool> booked;
    widgets::RunAction(kErrorTitle, [&] {
        booked = booking::BookingStore(m_desk.db())
                     .isOwnPendingSampleId(m_desk.header->batchText().trimmed(), sampleNo, m_desk.state.CurrentStaffId);
    });
    return booked;
}

void SampleIdEditing::tellSampleIdNotBooked(const QString& sampleNo)
{
    widgets::tell({QStringLiteral("Warning"),
                   QStringLiteral("Sample ID '") + sampleNo + QStringLiteral("' data not existed."),
                   widgets::MessageKind::Information});
    m_desk.sampleEntry->focusSampleId();
}

void SampleIdEditing::checkTypedSampleId()
{
    // Its own messages take the focus from the box; that is not the user leaving it.
    if (m_checking)
        return;
    // The rollback resets the flag on each return below; a flag left true would turn later checks
    // into no-ops.
    const QScopedValueRollback checking(m_checking, true);
    JobModel& job = m_desk.job;
    SampleEntryPanel& entry = *m_desk.sampleEntry;
    const std::optional<QString> sampleNo = entry.typedSampleNo();
    if (sampleNo) {
        const std::optional<bool> booked = isOwnBookedSampleId(*sampleNo);
        // Without an answer from the store nothing is judged: the typed text and the GSI button
        // stay as they are.
        if (!booked)
            return;
        // The order matters: an ID is compared with the other samples only once it is known to be
        // booked. An ID that is not booked keeps its text for correction, while a duplicate is
        // emptied from the box. If the current listed sample shows "N/A" and the entry still has
        // its sample code, the ID goes into the model; with a different code typed it stays in the
        // box alone.
        if (!*booked) {
            tellSampleIdNotBooked(*sampleNo);
        } else if (SampleShowingNo(job.JobSamples, *sampleNo, job.CurrentSampleIndex)) {
            widgets::tell({QStringLiteral("Warning"),
                           QStringLiteral("Sample ID. '") + *sampleNo + QStringLiteral("' data existed."),
                           widgets::MessageKind::Information});
            entry.showSampleId(QString());
            entry.focusSampleId();
            return;
        } else if (SampleRecord* sample = m_desk.currentSample(); sample && m_desk.registration.EditingListedSample
                                                                  && sample->SampleNoShown() == QLatin1String("N/A")
                                                                  && sample->SampleCode == entry.fields().code) {
            // A listed sample without an ID takes it at once; a new sample when it is confirmed.
            sample->SampleNo = *sampleNo;
            m_desk.markChanged();
            m_desk.refreshReceiptList(m_desk.receipt->selectedRowNumber());
        }
    }
    applyGsiRule();
}

// A new job leaves the button untouched. On a stored job it is set both ways, so giving the last
// unnumbered sample its ID turns GSI off.
void SampleIdEditing::applyGsiRule()
{
    if (m_desk.registration.IsNewJob)
        return;
    m_desk.sampleEntry->enableGsi(m_desk.job.HasSampleWithoutNo()
                                  && !m_desk.denied(RegistrationAction::GenerateSampleIds));
}

void SampleIdEditing::pickSampleId()
{
    if (m_desk.denied(RegistrationAction::PickSampleId))
        return;
    common::AppState& state = m_desk.state;
    state.handOff.BookingRegisFlag = m_desk.header->kind();
    state.handOff.RegistrationBatchText = m_desk.header->batchText();
    // The picked ID is looked at only after the window reports success, so cancelling cannot take
    // over a value from an earlier pick.
    if (!m_desk.windows.showModal(shell::forms::frmReserveSample) || !state.PickedReservedSampleId
        || state.PickedReservedSampleId->isEmpty())
        return;
    // The box must show the ID first, because the check reads it from there.
    m_desk.sampleEntry->showSampleId(*state.PickedReservedSampleId);
    checkTypedSampleId();
}

void SampleIdEditing::generateSampleIds()
{
    if (m_desk.denied(RegistrationAction::GenerateSampleIds))
        return;
    const std::optional<qint64> jobId = m_desk.header->storedJobId();
    if (!jobId) {
        widgets::tell({QStringLiteral("warning"), kSaveFirst, widgets::MessageKind::Warning});
        return;
    }
    const std::optional<QDate> receiveDate = m_desk.information->receiveDate();
    if (!receiveDate) {
        widgets::WarnInvalidDate(QStringLiteral("Receive date "));
        m_desk.information->selectReceiveDate();
        return;
    }
    JobModel& job = m_desk.job;
    SampleIdGeneration outcome;
    // A failed action leaves the outcome at its defaults, so it must not reach the switch.
    if (!widgets::RunAction(kErrorTitle,
                            [&] { outcome = GenerateSampleIds(m_desk.db(), *jobId, *receiveDate, job.JobSamples); }))
        return;
    switch (outcome.result) {
    case SampleIdGenerationResult::JobNotStored:
    case SampleIdGenerationResult::UnsavedLines:
        widgets::tell({QStringLiteral("warning"), kSaveFirst, widgets::MessageKind::Warning});
        return;
    // Unlike the cases above this one does not return: the list is still refreshed, the entry
    // emptied and GSI switched off.
    case SampleIdGenerationResult::NothingToGenerate:
        widgets::tell({QStringLiteral("information"),
                       QStringLiteral("Every sample of this job has its Sample ID already."),
                       widgets::MessageKind::Information});
        break;
    // The two lists of the outcome run in parallel. With numberedSamples {0, 2}, the loop after
    // the switch gives the first generated ID to sample 0 and the second to sample 2.
    case SampleIdGenerationResult::Generated:
        widgets::tell({QStringLiteral("information"), QStringLiteral("Generated Sample ID Completed"),
                       widgets::MessageKind::Information});
        break;
    }
    // The job in memory takes the numbers as stored, so that edits not saved yet stay.
    for (qsizetype i = 0; i < outcome.generatedIds.size(); ++i)
        job.JobSamples[outcome.numberedSamples[i]].SampleNo = outcome.generatedIds[i];
    m_desk.refreshReceiptList();
    m_desk.clearSampleEntry();
    m_desk.sampleEntry->enableGsi(false);
}

void SampleIdEditing::openSplitCertificate()
{
    if (m_desk.denied(RegistrationAction::SplitCertificate))
        return;
    const std::optional<ReceiptRowSource> source = m_desk.receipt->selectedSource();
    if (!source || source->sample >= m_desk.job.JobSamples.size())
        return;
    // Set before the checks below, so the selected sample stays the current one even when a
    // warning ends the call.
    m_desk.job.CurrentSampleIndex = source->sample;
    const auto warn = [](const QString& text) {
        widgets::tell({QStringLiteral("warnning"), text, widgets::MessageKind::Warning});
    };
    const std::optional<qint64> jobId = m_desk.header->storedJobId();
    if (!jobId) {
        warn(kSaveFirst);
        return;
    }
    const SampleRecord& sample = m_desk.job.JobSamples.at(source->sample);
    if (sample.SampleNo && sample.SampleNo->isEmpty()) {
        warn(QStringLiteral("Plase select Sample ID"));
        return;
    }
    common::WindowHandOff& handOff = m_desk.state.handOff;
    handOff.SelectedSampleRegisId = *jobId;
    handOff.SelectedSampleNo = sample.SampleNoShown();
    // Kind "I" and batch text "1024" give "JBI1024".
    handOff.SelectedJobNo = QStringLiteral("JB") + m_desk.header->kind() + m_desk.header->batchText();
    handOff.SampleDetailSplitOnly = true;
    m_desk.windows.showModal(shell::forms::frmShowSampleDetail);
}

} // namespace pelmora::registration::ui
