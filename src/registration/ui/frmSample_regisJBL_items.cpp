// The items button of the registration window: the Items window for the sample in the entry, and
// what follows it on the list, the entry and the job's status word.
#include "registration/ui/frmSample_regisJBL.h"

#include "registration/FirstChemist.h"
#include "registration/JobStatusWords.h"
#include "registration/MrlRefresh.h"
#include "registration/RegistrationRights.h"
#include "registration/SampleEntry.h"
#include "registration/StoredJob.h"
#include "registration/ui/ChoiceCombo.h"
#include "registration/ui/ChooseSampleAnalyses.h"
#include "registration/ui/JobHeaderBar.h"
#include "registration/ui/ReceiptListModel.h"
#include "registration/ui/ReceiptListPanel.h"
#include "registration/ui/SampleEntryPanel.h"
#include "common/AppState.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace pelmora::registration::ui {

namespace {

// Confirms the sample in the entry, either by writing changed entry fields back to a listed sample
// or by opening the Items window to choose its analyses, and refreshes the MRL values of the
// sample selected in the list. The items click first stores the MRL matrix looked up from the
// entry, because the Items window request and the rewrite both read it from the registration
// state. It then branches on whether a listed sample is current, and afterwards rebuilds the list,
// the analyst lists and the status word from the job in memory. The Items window's result enters
// the job in one place, and the add step follows it. The MRL refresh works on the list selection
// instead, but uses the same stored matrix.
const QString kErrorTitle = QStringLiteral("Warning ");

} // namespace

void frmSample_regisJBL::cmd_reg_group_Click()
{
    if (RegistrationRights::table().denies(m_state.CurrentRoleCode, RegistrationAction::ConfirmSample))
        return;
    const QString country = sampleEntry->db_country->currentText();
    const QString matrixName = sampleEntry->db_mrl_matrix->currentText();
    std::optional<qint64> matrix;
    // A failed lookup ends the click here, so the matrix id from the previous lookup stays in
    // place.
    if (!widgets::RunAction(kErrorTitle, [&] { matrix = FindMrlMatrix(m_state.db(), country, matrixName); }))
        return;
    m_registration.CurrentMrlMatrixId = matrix;
    // Leaving both country and matrix blank is accepted as "no matrix"; filling in either one
    // without a match is not. For example, a country with an empty matrix name and no row found
    // gives false.
    const bool matrixFound = matrix || (country.isEmpty() && matrixName.isEmpty());

    // The sample whose first row the list shows selected afterwards.
    const int shownSample = m_job.CurrentSampleIndex.value_or(int(m_job.JobSampleCount()));
    // Taken before the confirm step, which can change the job. With no current sample the count is
    // the index an appended sample will get: with 3 samples listed, the new one is index 3.
    SampleRecord* sample = currentSample();
    const bool itemsShown = sample ? confirmListedSample(*sample, matrixFound) : confirmNewSample(matrixFound);

    RefreshReceiptList();
    const int row = receipt->model()->firstRowNumberOfSample(shownSample);
    // If the sample was refused and never added, no row belongs to that index and the selection is
    // left alone.
    if (row > 0)
        receipt->selectRowNumber(row);
    widgets::RunAction(kErrorTitle, [&] { BuildAnalystLists(m_state.db(), m_job.JobSamples); });
    LVreceipt_Click();

    if (m_registration.CurrentJobStatusText.isEmpty())
        return;
    header->showStatus(m_registration.CurrentJobStatusText);
    // itemsShown means that the click got as far as the Items window, not that the user accepted
    // it, so a cancelled window also leads here. A new job or one without a loaded batch number
    // has no stored status to roll up.
    if (itemsShown && !m_registration.IsNewJob && !m_registration.LoadedBatchNo.isEmpty()) {
        // Lines that the Items window removed are gone from the database already: the stored job's
        // status follows its stored lines. A click that was refused wrote nothing.
        widgets::RunAction(kErrorTitle,
                           [&] { RollUpStoredJobStatus(m_state.db(), m_registration.CurrentRegisFlag, m_registration.LoadedBatchNo); });
        // Computed from the samples in memory, so it also reflects lines not yet saved. An empty
        // result keeps the word shown above.
        const QString recomputed = RecomputeJobStatusText(m_job.JobSamples);
        if (!recomputed.isEmpty())
            header->showStatus(recomputed);
    }
}

// Returns true only when the Items window was opened. A click on an edited entry just writes the
// edits to the sample; it takes another click, with the entry now matching, to reach the analyses.
// The sample reference is not used after chooseAnalyses, which updates the job.
bool frmSample_regisJBL::confirmListedSample(SampleRecord& sample, bool matrixFound)
{
    if (entryDiffersFrom(sample)) {
        if (!rewriteSampleFromEntry(sample))
            return false;
        widgets::ShowInformation(QStringLiteral("    Change Completed "));
        markChanged();
        return false;
    }
    if (!matrixFound) {
        widgets::ShowInformation(QStringLiteral("This MRL matrix with country does not exist "));
        return false;
    }
    chooseAnalyses();
    // Without work lines there is nothing to put on the sample, so the add step is skipped.
    if (m_job.WorkTestLineCount > 0)
        cmd_reg_add_Click();
    return true;
}

// The checks run before the Items window opens, so a refusal leaves the job's samples as they
// were.
bool frmSample_regisJBL::confirmNewSample(bool matrixFound)
{
    SampleEntryPanel& entry = *sampleEntry;
    if (entry.txt_reg_sam_code->text().isEmpty() || entry.txt_reg_sam_id->text().isEmpty()) {
        widgets::tell({kErrorTitle, QStringLiteral(" Please select Sample"), widgets::MessageKind::Warning});
        entry.txt_reg_sam_code->setFocus();
        entry.txt_reg_sam_code->selectAll();
        return false;
    }
    if (!matrixFound) {
        widgets::ShowInformation(QStringLiteral("This MRL matrix with country does not exist "));
        return false;
    }
    const qint64 type = entry.txt_reg_sam_id->text().trimmed().toLongLong();
    const QString reference = entry.txt_reg_sam_des->text();
    // A duplicate needs both the same sample type and the same customer reference: type 12 with
    // "A" and type 12 with "B" can stand in one job.
    for (const SampleRecord& sample : m_job.JobSamples) {
        if (sample.SampleId == type && sample.CustomerReference.trimmed() == reference) {
            widgets::tell({kErrorTitle, QStringLiteral("Sample already existed  "), widgets::MessageKind::Warning});
            entry.txt_reg_sam_code->setFocus();
            return false;
        }
    }
    chooseAnalyses();
    // Unlike for a listed sample, this runs whatever the number of work lines.
    cmd_reg_add_Click();
    return true;
}

void frmSample_regisJBL::chooseAnalyses()
{
    GroupItemListRequest request;
    request.JobSamples = m_job.JobSamples;
    request.CurrentSampleIndex = m_job.CurrentSampleIndex;
    request.CurrentMrlMatrixId = m_registration.CurrentMrlMatrixId;
    request.RegisFlag = m_registration.CurrentRegisFlag;
    request.BatchNo = widgets::IsMaskedEmpty(header->msk_reg_batch_no) ? QString() : widgets::MaskedText(header->msk_reg_batch_no);
    const std::optional<GroupItemListResult> result = ChooseSampleAnalyses(m_windows, request);
    // No result leaves the job and the status word untouched.
    if (!result)
        return;
    TakeItemsResult(m_job, *result);
    if (result->CurrentJobStatusText)
        m_registration.CurrentJobStatusText = *result->CurrentJobStatusText;
}

// Decides whether a click rewrites the sample or opens its analyses. Country and matrix are not
// compared, so changing only those goes on to the Items window.
bool frmSample_regisJBL::entryDiffersFrom(const SampleRecord& sample) const
{
    const SampleEntryPanel& entry = *sampleEntry;
    const std::optional<QString> typed = typedSampleNo();
    // A sample without a number is shown as "N/A" while its entry box is empty; mapping both to an
    // empty string keeps that from counting as an edit.
    const QString shownNo = sample.SampleNoShown() == QLatin1String("N/A") ? QString() : sample.SampleNoShown().trimmed();
    return entry.txt_reg_sam_id->text() != QString::number(sample.SampleId) || entry.txt_reg_sam_code->text() != sample.SampleCode
           || entry.txt_reg_sam_name->text() != sample.SampleDescription || entry.txt_reg_sam_des->text() != sample.CustomerReference
           || entry.db_reg_commodity->currentText() != sample.CommodityName || entry.txt_group_lab_iden->text() != sample.LabIden
           || entry.db_first_staff->currentText().compare(sample.FirstChemist, Qt::CaseInsensitive) != 0
           || typed.value_or(QString()) != shownNo;
}

// Every check comes before the first assignment, so false means the sample is unchanged.
bool frmSample_regisJBL::rewriteSampleFromEntry(SampleRecord& sample)
{
    SampleEntryPanel& entry = *sampleEntry;
    bool typeRead = false;
    const qint64 type = entry.txt_reg_sam_id->text().trimmed().toLongLong(&typeRead);
    if (!typeRead) {
        widgets::tell({kErrorTitle, QStringLiteral(" Please select Sample"), widgets::MessageKind::Warning});
        entry.txt_reg_sam_code->setFocus();
        return false;
    }
    const std::optional<qint64> commodity = ChosenId(entry.db_reg_commodity);
    if (!commodity) {
        widgets::WarnPleaseSelect(QStringLiteral("commodity"));
        entry.db_reg_commodity->setFocus();
        return false;
    }
    const std::optional<QString> sampleNo = typedSampleNo();
    // Only a number that is typed and differs from the sample's own is checked for booking; an
    // unchanged or cleared one passes.
    const bool newNumber = sampleNo && sample.SampleNo != sampleNo;
    if (newNumber) {
        const std::optional<bool> booked = isOwnBookedSampleId(*sampleNo);
        // No value means the booking could not be determined, which is kept apart from a definite
        // "not booked" and stops the rewrite too.
        if (!booked)
            return false;
        if (!*booked) {
            tellSampleIdNotBooked(*sampleNo);
            return false;
        }
    }
    sample.SampleId = type;
    // Cut to the limit first and trimmed afterwards, so the stored text can be shorter than the
    // limit but never longer.
    sample.SampleDescription = entry.txt_reg_sam_name->text().left(kSampleDescriptionLength).trimmed();
    sample.CustomerReference = entry.txt_reg_sam_des->text();
    sample.SampleNo = sampleNo;
    sample.LabIden = entry.txt_group_lab_iden->text().trimmed();
    sample.SampleCode = entry.txt_reg_sam_code->text().trimmed();
    sample.CommodityId = *commodity;
    sample.CommodityName = entry.db_reg_commodity->currentText().trimmed();
    // With no chemist chosen the sample keeps its previous id and name, which change only
    // together.
    if (const std::optional<qint64> chemist = ChosenId(entry.db_first_staff)) {
        sample.FirstChemistId = chemist;
        sample.FirstChemist = entry.db_first_staff->currentText().trimmed();
    }
    sample.MatrixMrlId = m_registration.CurrentMrlMatrixId;
    return true;
}

void frmSample_regisJBL::cmd_refresh_mrl_Click()
{
    if (RegistrationRights::table().denies(m_state.CurrentRoleCode, RegistrationAction::RefreshMrl))
        return;
    const std::optional<ReceiptRowSource> source = receipt->selectedSource();
    // The selected row must map to a sample still in the job, since the index is used directly
    // below.
    if (!source || source->sample >= m_job.JobSamples.size())
        return;
    // Remembered because rebuilding the list after a refresh needs it to select the same row
    // again.
    const std::optional<int> row = receipt->selectedRowNumber();
    MrlRefreshResult result = MrlRefreshResult::NothingChanged;
    if (!widgets::RunAction(kErrorTitle, [&] {
            result = RefreshMrlValues(m_state.db(), m_job.JobSamples[source->sample], m_registration.CurrentMrlMatrixId);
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
    // The only outcome that marks the job as changed and redraws the list; the others just tell
    // the user why nothing was updated.
    case MrlRefreshResult::Refreshed:
        markChanged();
        RefreshReceiptList(row);
        widgets::ShowWarning(QStringLiteral("MRL updated Completely "));
        return;
    }
}

} // namespace pelmora::registration::ui
