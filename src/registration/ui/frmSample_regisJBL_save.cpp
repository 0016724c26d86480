// SAVE of the registration window and the booked batch pick beside the batch box.
#include "registration/ui/frmSample_regisJBL.h"

#include "registration/JobSaveChecks.h"
#include "registration/JobStore.h"
#include "registration/RegistrationRights.h"
#include "registration/ui/CustomerPanel.h"
#include "registration/ui/InformationPanel.h"
#include "registration/ui/JobHeaderBar.h"
#include "registration/ui/JobSaveForm.h"
#include "registration/ui/SampleEntryPanel.h"
#include "registration/ui/TermsPanel.h"
#include "registration/ui/TotalsPanel.h"
#include "common/AppState.h"
#include "shell/WindowRegistry.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace pelmora::registration::ui {

namespace {

// A failed save shows the error's description followed by three blanks.
const widgets::FailureBox kSaveFailure{QStringLiteral("Description Error"), widgets::MessageKind::Critical, QStringLiteral("   ")};

} // namespace

// Saves in a fixed order: rights, header, samples, duplicates, line ids, scope question, store.
// The result is true only once the job is stored and shown again; every false leaves
// HasUnsavedChanges as it was.
bool frmSample_regisJBL::Cmd_jbi_save_Click()
{
    if (RegistrationRights::table().denies(m_state.CurrentRoleCode, RegistrationAction::SaveJob))
        return false;
    std::optional<JobHeader> read = ReadJobHeaderForSave({header, information, customer, terms, totals}, m_registration.CurrentRegisFlag);
    if (!read)
        return false;
    if (m_job.JobSamples.isEmpty()) {
        widgets::WarnSelectSample();
        // Instead of only warning, the click leads on to the missing step: the group button if a
        // sample type is chosen, otherwise the type picker. In Qt, click does nothing on a
        // disabled button.
        const bool typeChosen = !sampleEntry->txt_reg_sam_id->text().trimmed().isEmpty();
        (typeChosen ? sampleEntry->cmd_reg_group : sampleEntry->cmd_jbl_sam)->click();
        return false;
    }
    if (HasDuplicateSample(m_job.JobSamples)) {
        widgets::WarnAlreadyExisted(QStringLiteral("Sample"));
        return false;
    }
    // Runs after the empty and duplicate checks, and names the line in its message so that the
    // user can find it.
    if (const std::optional<MissingLineId> missing = FindMissingLineId(m_job.JobSamples)) {
        widgets::ShowWarning(MissingLineIdText(*missing));
        return false;
    }

    JobSaveRequest request{*read, m_registration.LoadedBatchNo, m_job.JobSamples, m_registration.JobIsoScope, m_state.CurrentStaffId};
    // A number in the id box marks a job that was stored before. For a new job the header keeps
    // the Id it was read with.
    bool stored = false;
    const qint64 storedId = header->txt_sam_reg_id->text().trimmed().toLongLong(&stored);
    if (stored)
        request.header.Id = storedId;

    // The scope question comes before the transaction; its answer is applied inside.
    std::optional<QString> currentScope;
    if (!widgets::RunAction(kSaveFailure, [&] { currentScope = ScopeQuestionDue(m_state.db(), request.header.Id, request.isoScope); }))
        return false;
    // No value means there is nothing to ask. If the user declines, the request keeps the scope
    // the job was loaded with.
    if (currentScope && widgets::ask({QStringLiteral("Warning"), QStringLiteral("Master in-out scope had changed, do you want to effect this batch?"),
                                      widgets::MessageKind::WarningQuestion}))
        request.isoScope = *currentScope;

    std::optional<JobSaveOutcome> outcome;
    // RunAction returning true means the lambda finished, so outcome holds a value from here on.
    if (!widgets::RunAction(kSaveFailure, [&] { outcome = JobStore(m_state.db()).save(request); }))
        return false;
    if (outcome->result != JobSaveResult::Saved) {
        tellSaveRefused(*outcome);
        return false;
    }
    showSavedJob(*outcome);
    return true;
}

// Tells why the store refused. An unbooked or taken batch number also empties the batch box and
// enables the picker, so another number can be chosen. The other refusals leave the header alone.
void frmSample_regisJBL::tellSaveRefused(const JobSaveOutcome& outcome)
{
    const auto refuseBatchNo = [&](const QString& ending) {
        widgets::tell({QStringLiteral("Warning"), QStringLiteral("Batch No. '") + outcome.batchNo + ending, widgets::MessageKind::Information});
        header->msk_reg_batch_no->setFocus();
        widgets::ClearMaskedBox(header->msk_reg_batch_no, widgets::kBatchNoMask);
        header->cmdBatchno->setEnabled(true);
    };
    switch (outcome.result) {
    case JobSaveResult::BatchNotBooked:
        refuseBatchNo(QStringLiteral("' data not existed."));
        return;
    case JobSaveResult::BatchTaken:
        refuseBatchNo(QStringLiteral("' already existed."));
        return;
    case JobSaveResult::BatchExists:
        widgets::WarnAlreadyExisted(QStringLiteral("Batch no"));
        return;
    case JobSaveResult::JobGone:
        // The job is named by prefix, flag and number: flag L with batch 123 reads JBL123.
        widgets::WarnChangedByOthers({QStringLiteral("JB") + m_registration.CurrentRegisFlag + outcome.batchNo});
        return;
    case JobSaveResult::Saved:
        return;
    }
}

// Brings the window from the saved entry to the stored job. The entry is reset first, and the job
// is then loaded again under the batch number the store returned, which replaces the text in the
// box.
void frmSample_regisJBL::showSavedJob(const JobSaveOutcome& outcome)
{
    newSampleEntry();
    widgets::ShowWarning(QStringLiteral("Sample Batch No. JB") + m_registration.CurrentRegisFlag + outcome.batchNo + QStringLiteral("  Saved Completely "));
    sampleEntry->cmd_jbi_gsn->setEnabled(true);
    m_registration.JobTotalAmount = 0.0;
    widgets::ClearMaskedBox(header->msk_reg_batch_no, widgets::kBatchNoMask);
    header->msk_reg_batch_no->setText(outcome.batchNo);
    m_state.PickedJobBatchNo = outcome.batchNo;
    // Cleared before LoadJob, as the stored job now holds everything and the reload should not
    // start with changes pending.
    m_registration.HasUnsavedChanges = false;
    LoadJob(outcome.batchNo);
    // From now on applyGsiRule decides about the generate button, since it leaves the button alone
    // for a new job.
    m_registration.IsNewJob = false;
}

// Lets the user pick one of the booked batch numbers. The job type and the receipt mode go to the
// window through the hand-off.
void frmSample_regisJBL::cmdBatchno_Click()
{
    if (RegistrationRights::table().denies(m_state.CurrentRoleCode, RegistrationAction::PickBatchNo))
        return;
    m_registration.IsNewJob = true;
    m_state.handOff.BookingRegisFlag = header->Option1->isChecked() ? QStringLiteral("L") : QStringLiteral("I");
    m_state.handOff.ReceiptMode = m_receiptMode;
    // An earlier pick is dropped first, so a value after the window closes can only come from this
    // visit.
    m_state.PickedReservedBatchNo.reset();
    if (!m_windows.showModal(QStringLiteral("frmReserveBatchno")) || !m_state.PickedReservedBatchNo)
        return;
    widgets::ClearMaskedBox(header->msk_reg_batch_no, widgets::kBatchNoMask);
    header->msk_reg_batch_no->setText(*m_state.PickedReservedBatchNo);
    // Sample IDs are checked against the batch number in the header, so an ID typed for the
    // previous batch must not stay in the box.
    widgets::ClearMaskedBox(sampleEntry->mskSampleID, widgets::kSampleIdMask);
    header->msk_reg_batch_no->setFocus();
    markChanged();
}

} // namespace pelmora::registration::ui
