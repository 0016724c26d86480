// Sample IDs on the registration window: typed or picked from the user's bookings, generated for
// a stored job (GSI), and the split-certificate opener of a numbered sample.
#include "registration/ui/frmSample_regisJBL.h"

#include "registration/RegistrationRights.h"
#include "registration/SampleEntry.h"
#include "registration/SampleIdGeneration.h"
#include "registration/ui/InformationPanel.h"
#include "registration/ui/JobHeaderBar.h"
#include "registration/ui/ReceiptListPanel.h"
#include "registration/ui/SampleEntryPanel.h"
#include "booking/BookingStore.h"
#include "common/AppState.h"
#include "common/DateTexts.h"
#include "shell/WindowRegistry.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QToolButton>

namespace pelmora::registration::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Warning ");
// Shared by Generate Sample ID and the certificate split, which both need a job id in the header
// before they can work.
const QString kSaveFirst = QStringLiteral("Please save and generate Sample ID");

} // namespace

// The answer has three states: true or false from the booking store, and nullopt when the query
// failed. Callers must test for nullopt before reading the value, because a failed query says
// nothing about the booking. The check covers the batch number now in the header and the current
// staff member.
std::optional<bool> frmSample_regisJBL::isOwnBookedSampleId(const QString& sampleNo)
{
    std::optional<bool> booked;
    widgets::RunAction(kErrorTitle, [&] {
        booked = booking::BookingStore(m_state.db())
                     .isOwnPendingSampleId(widgets::MaskedText(header->msk_reg_batch_no).trimmed(), sampleNo, m_state.CurrentStaffId);
    });
    return booked;
}

void frmSample_regisJBL::tellSampleIdNotBooked(const QString& sampleNo)
{
    widgets::tell({QStringLiteral("Warning"), QStringLiteral("Sample ID '") + sampleNo + QStringLiteral("' data not existed."),
                   widgets::MessageKind::Information});
    sampleEntry->mskSampleID->setFocus();
}

// Checks a typed ID in three steps: it must be booked by this user, must not show on another
// sample of the job, and may then go straight into the listed sample. An empty box skips all three
// and only refreshes the generate button. cmdSampleID_Click runs the same check for a picked ID.
void frmSample_regisJBL::mskSampleID_Check()
{
    // Its own messages take the focus from the box; that is not the user leaving it.
    if (m_checkingSampleId)
        return;
    // The rollback restores the flag on every return below, so no exit can leave the check
    // switched off.
    const QScopedValueRollback checking(m_checkingSampleId, true);
    const std::optional<QString> sampleNo = typedSampleNo();
    if (sampleNo) {
        const std::optional<bool> booked = isOwnBookedSampleId(*sampleNo);
        // The query failed and RunAction has dealt with the error, so neither the ID nor the
        // button is touched.
        if (!booked)
            return;
        if (!*booked) {
            // The current index goes along so that the sample being edited can be told apart from
            // the others: its own number is no duplicate.
            tellSampleIdNotBooked(*sampleNo);
        } else if (SampleShowingNo(m_job.JobSamples, *sampleNo, m_job.CurrentSampleIndex)) {
            widgets::tell({QStringLiteral("Warning"),
                           QStringLiteral("Sample ID. '") + widgets::MaskedText(sampleEntry->mskSampleID) + QStringLiteral("' data existed."),
                           widgets::MessageKind::Information});
            widgets::ClearMaskedBox(sampleEntry->mskSampleID, widgets::kSampleIdMask);
            sampleEntry->mskSampleID->setFocus();
            // All four conditions must hold: a current sample, an entry loaded from the list, no
            // number yet, and a code box that still matches the sample. If the user has typed
            // another code, the form no longer describes that sample and the ID stays in the box
            // until the confirm.
            return;
        } else if (SampleRecord* sample = currentSample(); sample && m_registration.EditingListedSample
                   && sample->SampleNoShown() == QLatin1String("N/A") && sample->SampleCode == sampleEntry->txt_reg_sam_code->text()) {
            // A listed sample without an ID takes it at once; a new sample when it is confirmed.
            sample->SampleNo = *sampleNo;
            markChanged();
            // The row is read before the refresh and handed to it, since rebuilding the list could
            // lose the selection.
            const std::optional<int> row = receipt->selectedRowNumber();
            RefreshReceiptList(row);
        }
    }
    applyGsiRule();
}

// Decides whether Generate Sample ID can be pressed. It needs a sample without a number and a role
// that may generate. While IsNewJob is set the button keeps its present state.
void frmSample_regisJBL::applyGsiRule()
{
    if (m_registration.IsNewJob)
        return;
    sampleEntry->cmd_jbi_gsn->setEnabled(
        m_job.HasSampleWithoutNo() && !RegistrationRights::table().denies(m_state.CurrentRoleCode, RegistrationAction::GenerateSampleIds));
}

void frmSample_regisJBL::cmdSampleID_Click()
{
    if (RegistrationRights::table().denies(m_state.CurrentRoleCode, RegistrationAction::PickSampleId))
        return;
    // The hand-off fields are filled before the window opens, so that it finds the job type and
    // batch to work with.
    m_state.handOff.BookingRegisFlag = header->Option1->isChecked() ? QStringLiteral("L") : QStringLiteral("I");
    m_state.handOff.RegistrationBatchText = widgets::MaskedText(header->msk_reg_batch_no);
    if (!m_windows.showModal(QStringLiteral("frmReserveSample")) || !m_state.PickedReservedSampleId
        || m_state.PickedReservedSampleId->isEmpty())
        return;
    widgets::ClearMaskedBox(sampleEntry->mskSampleID, widgets::kSampleIdMask);
    sampleEntry->mskSampleID->setText(*m_state.PickedReservedSampleId);
    // A picked ID passes the same booking and duplicate checks as a typed one, and can go into the
    // listed sample at once.
    mskSampleID_Check();
}

// Generates numbers for the stored job and copies them into the samples in memory. The job must
// have an id and a valid receive date, and all refusals return before the list or the entry
// changes.
void frmSample_regisJBL::cmd_jbi_gsn_Click()
{
    if (RegistrationRights::table().denies(m_state.CurrentRoleCode, RegistrationAction::GenerateSampleIds))
        return;
    // The conversion doubles as the test for a stored job: a box with 41 gives jobId 41 and stored
    // true, while an empty box gives 0 and stored false.
    bool stored = false;
    const qint64 jobId = header->txt_sam_reg_id->text().trimmed().toLongLong(&stored);
    if (!stored) {
        widgets::tell({QStringLiteral("warning"), kSaveFirst, widgets::MessageKind::Warning});
        return;
    }
    const QDate receiveDate = common::DateLiteral(widgets::MaskedText(information->msk_reg_rec_date));
    if (!common::IsValidDate(receiveDate)) {
        widgets::WarnInvalidDate(QStringLiteral("Receive date "));
        information->msk_reg_rec_date->setFocus();
        widgets::SelectMaskedBox(information->msk_reg_rec_date, widgets::kDateMask);
        return;
    }
    SampleIdGeneration outcome;
    if (!widgets::RunAction(kErrorTitle, [&] { outcome = GenerateSampleIds(m_state.db(), jobId, receiveDate, m_job.JobSamples); }))
        return;
    // The first two results stop here with the job unchanged. The other two leave the switch, so
    // the list is refreshed and the entry cleared even when there was nothing to generate.
    switch (outcome.result) {
    case SampleIdGenerationResult::JobNotStored:
    case SampleIdGenerationResult::UnsavedLines:
        widgets::tell({QStringLiteral("warning"), kSaveFirst, widgets::MessageKind::Warning});
        return;
    case SampleIdGenerationResult::NothingToGenerate:
        widgets::tell({QStringLiteral("information"), QStringLiteral("Every sample of this job has its Sample ID already."),
                       widgets::MessageKind::Information});
        break;
    case SampleIdGenerationResult::Generated:
        widgets::tell({QStringLiteral("information"), QStringLiteral("Generated Sample ID Completed"), widgets::MessageKind::Information});
        break;
    }
    // The job in memory takes the numbers as stored, so that edits not saved yet stay.
    for (qsizetype i = 0; i < outcome.generatedIds.size(); ++i)
        m_job.JobSamples[outcome.numberedSamples[i]].SampleNo = outcome.generatedIds[i];
    RefreshReceiptList();
    ClearSampleEntry();
    sampleEntry->cmd_jbi_gsn->setEnabled(false);
}

// Opens the sample detail window in split-only mode for the selected row. The row's sample also
// becomes the current one, even if a later check refuses the split.
void frmSample_regisJBL::cmd_splitcer_Click()
{
    if (RegistrationRights::table().denies(m_state.CurrentRoleCode, RegistrationAction::SplitCertificate))
        return;
    const std::optional<ReceiptRowSource> source = receipt->selectedSource();
    // The row's source is checked against the job before it is used as an index below.
    if (!source || source->sample >= m_job.JobSamples.size())
        return;
    m_job.CurrentSampleIndex = source->sample;
    const auto warn = [](const QString& text) { widgets::tell({QStringLiteral("warnning"), text, widgets::MessageKind::Warning}); };
    bool stored = false;
    const qint64 jobId = header->txt_sam_reg_id->text().trimmed().toLongLong(&stored);
    if (!stored) {
        warn(kSaveFirst);
        return;
    }
    const SampleRecord& sample = m_job.JobSamples.at(source->sample);
    if (sample.SampleNo && sample.SampleNo->isEmpty()) {
        warn(QStringLiteral("Plase select Sample ID"));
        return;
    }
    // Everything the detail window needs travels in the hand-off and must be set before showModal.
    // With Option1 checked and batch text 123, SelectedJobNo becomes JBL123; otherwise it is
    // JBI123.
    common::WindowHandOff& handOff = m_state.handOff;
    handOff.SelectedSampleRegisId = jobId;
    handOff.SelectedSampleNo = sample.SampleNoShown();
    handOff.SelectedJobNo = (header->Option1->isChecked() ? QStringLiteral("JBL") : QStringLiteral("JBI"))
                            + widgets::MaskedText(header->msk_reg_batch_no);
    handOff.SampleDetailSplitOnly = true;
    m_windows.showModal(QStringLiteral("frmShowSampleDetail"));
}

} // namespace pelmora::registration::ui
