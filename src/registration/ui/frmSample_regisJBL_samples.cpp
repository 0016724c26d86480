// The sample entry of the registration window: the sample type, New Sample, a sample loaded from
// the receipt list, the confirm into the job, the list's pop-up menu and Copy Sample.
#include "registration/ui/frmSample_regisJBL.h"

#include "registration/CatalogueReader.h"
#include "registration/FirstChemist.h"
#include "registration/JobStatusWords.h"
#include "registration/RegistrationRights.h"
#include "registration/SampleCopy.h"
#include "registration/SampleDeletion.h"
#include "registration/SampleEntry.h"
#include "registration/SampleRemoval.h"
#include "registration/ui/ChoiceCombo.h"
#include "registration/ui/CopySampleWarnings.h"
#include "registration/ui/JobHeaderBar.h"
#include "registration/ui/NamedControl.h"
#include "registration/ui/ReceiptListModel.h"
#include "registration/ui/ReceiptListPanel.h"
#include "registration/ui/SampleEntryPanel.h"
#include "registration/ui/SamplePrints.h"
#include "registration/ui/TermsPanel.h"
#include "registration/ui/WindowFilling.h"
#include "common/AppState.h"
#include "shell/WindowRegistry.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"
#include "workflow/StatusVocabulary.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace pelmora::registration::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Warning ");

bool denied(const common::AppState& state, RegistrationAction action)
{
    return RegistrationRights::table().denies(state.CurrentRoleCode, action);
}

} // namespace

// Returns nullptr when no sample is chosen or the index lies outside the list, so callers must
// test the result. The pointer leads into m_job.JobSamples, which owns the record; do not keep it
// after samples are added or removed.
SampleRecord* frmSample_regisJBL::currentSample()
{
    const std::optional<int> index = m_job.CurrentSampleIndex;
    if (!index || *index < 0 || *index >= m_job.JobSamples.size())
        return nullptr;
    return &m_job.JobSamples[*index];
}

// An untouched mask gives nullopt, not an empty string. Callers can therefore tell no ID typed
// from an ID that still has to be checked.
std::optional<QString> frmSample_regisJBL::typedSampleNo() const
{
    if (widgets::IsMaskedEmpty(sampleEntry->mskSampleID))
        return std::nullopt;
    return widgets::MaskedText(sampleEntry->mskSampleID).trimmed();
}

// Only the user's click is checked against the role. showSavedJob calls newSampleEntry directly,
// so the form is also reset after a save by a role that may not add samples.
void frmSample_regisJBL::cmd_sam_new_Click()
{
    if (denied(m_state, RegistrationAction::NewSample))
        return;
    newSampleEntry();
}

// Undoes what loading a listed sample did to the form: LVreceipt_Click disables these four
// controls for a stored number, so they are enabled again here. The matrix id is dropped with the
// two combo texts, otherwise the next confirm would store a matrix that is no longer shown.
void frmSample_regisJBL::newSampleEntry()
{
    const WindowFilling filling(m_filling);
    m_registration.EditingListedSample = false;
    for (QWidget* control : {static_cast<QWidget*>(sampleEntry->mskSampleID), static_cast<QWidget*>(sampleEntry->cmdSampleID),
                             static_cast<QWidget*>(sampleEntry->db_country), static_cast<QWidget*>(sampleEntry->db_mrl_matrix)})
        control->setEnabled(true);
    ShowComboText(sampleEntry->db_country, QString());
    ShowComboText(sampleEntry->db_mrl_matrix, QString());
    m_registration.CurrentMrlMatrixId.reset();
    // ClearSampleEntry makes its own WindowFilling on the same m_filling, so the guard has to work
    // when nested.
    ClearSampleEntry();
}

// Empties the entry and detaches it from the job: without a current index, the next confirm has no
// existing sample to write to. It does not reset CurrentMrlMatrixId itself; newSampleEntry does
// that.
void frmSample_regisJBL::ClearSampleEntry()
{
    const WindowFilling filling(m_filling);
    sampleEntry->clearSample();
    m_job.CurrentSampleIndex.reset();
}

// Takes the type picked in the frmSample window. Leaving that window without a type returns before
// anything on the form changes.
void frmSample_regisJBL::cmd_jbl_sam_Click()
{
    if (!m_windows.showModal(QStringLiteral("frmSample")) || !m_state.PickedSampleTypeId)
        return;
    const WindowFilling filling(m_filling);
    // The commodity list is refilled first, so that the picked commodity can be shown from fresh
    // choices further down.
    widgets::RunAction(kErrorTitle, [&] { FillChoices(sampleEntry->db_reg_commodity, Commodities(m_state.db())); });
    sampleEntry->db_reg_commodity->setFocus();
    sampleEntry->txt_reg_sam_id->setText(QString::number(*m_state.PickedSampleTypeId));
    sampleEntry->txt_reg_sam_code->setText(m_state.PickedSampleTypeCode);
    sampleEntry->txt_reg_sam_name->setText(m_state.PickedSampleTypeName);
    ShowComboText(sampleEntry->db_reg_commodity, m_state.PickedSampleTypeCommodity);
    sampleEntry->txt_sam_row->clear();
    // A newly picked type starts a new entry. If the old index stayed, the confirm would write
    // this type into the sample loaded before.
    m_job.CurrentSampleIndex.reset();
    sampleEntry->cmd_reg_group->setEnabled(true);
    widgets::ClearMaskedBox(sampleEntry->mskSampleID, widgets::kSampleIdMask);
    // Runs last so that the role's limits are applied over the button enabled above.
    ApplyViewOnlyRole();
}

// Looks up the typed code and fills in the type. A failed query leaves the form alone, while an
// unknown code empties the fields that described the previous type.
void frmSample_regisJBL::txt_reg_sam_code_Enter()
{
    std::optional<SampleTypeByCode> type;
    if (!widgets::RunAction(kErrorTitle, [&] { type = FindSampleTypeByCode(m_state.db(), sampleEntry->txt_reg_sam_code->text()); }))
        return;
    const WindowFilling filling(m_filling);
    if (!type) {
        widgets::WarnSearchNotFound();
        // With the type id empty, cmd_reg_add_Click does not confirm, so the unknown code cannot
        // be saved under the previous type's id.
        sampleEntry->txt_reg_sam_id->clear();
        sampleEntry->txt_reg_sam_name->clear();
        sampleEntry->txt_reg_sam_code->setFocus();
        sampleEntry->txt_reg_sam_code->selectAll();
        ShowComboText(sampleEntry->db_reg_commodity, QString());
        return;
    }
    sampleEntry->txt_reg_sam_id->setText(QString::number(type->id));
    // The code is written back as the catalogue has it, replacing what the user typed.
    sampleEntry->txt_reg_sam_code->setText(type->code);
    sampleEntry->txt_reg_sam_name->setText(type->name);
    ShowComboText(sampleEntry->db_reg_commodity, type->commodity);
    widgets::ClearMaskedBox(sampleEntry->mskSampleID, widgets::kSampleIdMask);
    // As with a picked type, the entry no longer stands for the sample loaded before.
    m_job.CurrentSampleIndex.reset();
}

// Loads the selected row's sample into the entry. It is also called directly after a copy or a
// matrix sample, which is why it reads the selection from the list rather than from an event.
// ListClickLoadsSample can hold the loading back; LVreceipt_MouseUp sets it.
void frmSample_regisJBL::LVreceipt_Click()
{
    m_registration.EditingListedSample = true;
    const std::optional<ReceiptRowSource> source = receipt->selectedSource();
    // The source index is compared with the job before use, so a row that points past the last
    // sample loads nothing.
    if (receipt->model()->rowCount() > 0 && m_registration.ListClickLoadsSample && source
        && source->sample < m_job.JobSamples.size()) {
        const WindowFilling filling(m_filling);
        SampleRecord& sample = m_job.JobSamples[source->sample];
        const QString shownNo = sample.SampleNoShown();
        // N/A only marks a missing number. It becomes an empty text here, so the ID box stays
        // blank and the delete button below is switched off.
        const QString sampleNo = shownNo == QLatin1String("N/A") ? QString() : shownNo.trimmed();
        SampleEntryPanel& entry = *sampleEntry;
        entry.txt_reg_sam_id->setText(QString::number(sample.SampleId));
        widgets::ClearMaskedBox(entry.mskSampleID, widgets::kSampleIdMask);
        entry.mskSampleID->setText(sampleNo);

        // Both reads share one action. If the first one fails, the chemists are not read either
        // and the list is filled empty.
        StoredSampleNoFacts facts;
        QList<ListChoice> chemists;
        widgets::RunAction(kErrorTitle, [&] {
            facts = ReadStoredSampleNoFacts(m_state.db(), sampleNo);
            chemists = FirstChemistChoices(m_state.db(), sample.AnalystListSql);
        });
        // A registered sample keeps its number and its matrix.
        for (QWidget* control : {static_cast<QWidget*>(entry.mskSampleID), static_cast<QWidget*>(entry.cmdSampleID),
                                 static_cast<QWidget*>(entry.db_country), static_cast<QWidget*>(entry.db_mrl_matrix)})
            control->setEnabled(!facts.stored);

        entry.txt_reg_sam_code->setText(sample.SampleCode);
        entry.txt_reg_sam_name->setText(sample.SampleDescription);
        entry.txt_reg_sam_des->setText(sample.CustomerReference);
        ShowComboText(entry.db_reg_commodity, sample.CommodityName);
        entry.txt_group_lab_iden->setText(sample.LabIden);
        FillChoices(entry.db_first_staff, chemists);

        // The id is remembered beside the two texts because the confirm takes matrixMrlId from
        // here, not from the combo.
        m_registration.CurrentMrlMatrixId = facts.matrixId;
        ShowComboText(entry.db_country, facts.country);
        ShowComboText(entry.db_mrl_matrix, facts.matrixName);
        entry.cmd_refresh_mrl->setEnabled(facts.matrixFound);

        // From here on currentSample returns this record, and a confirm writes back to it.
        m_job.CurrentSampleIndex = source->sample;
        entry.cmd_sam_del->setEnabled(!sampleNo.isEmpty());
        for (QWidget* button : {static_cast<QWidget*>(entry.cmd_jbi_label), static_cast<QWidget*>(entry.cmd_jbi_rep),
                                static_cast<QWidget*>(entry.Command5), static_cast<QWidget*>(entry.cmd_splitcer)})
            button->setEnabled(true);
        // The chemist choices were filled above, so the name has a list to be shown in. A sample
        // without a first chemist gets the one derived from its first line.
        ShowComboText(entry.db_first_staff,
                      sample.FirstChemist.isEmpty() ? SetFirstChemistFromFirstLine(sample) : sample.FirstChemist);
    }
    ApplyViewOnlyRole();
}

// Writes the entry and its work test lines into the job: into the current sample if there is one,
// otherwise as a new one. Without a sample type, test lines and finished line work, nothing is
// written and only the job status word is worked out again.
void frmSample_regisJBL::cmd_reg_add_Click()
{
    const bool confirmable = !sampleEntry->txt_reg_sam_id->text().trimmed().isEmpty() && m_job.WorkTestLineCount > 0
                             && m_job.WorkTestLinesDone;
    if (confirmable) {
        const std::optional<qint64> commodity = ChosenId(sampleEntry->db_reg_commodity);
        if (!commodity) {
            widgets::WarnPleaseSelect(QStringLiteral("commodity"));
            sampleEntry->db_reg_commodity->setFocus();
            return;
        }
        const std::optional<QString> sampleNo = typedSampleNo();
        const SampleRecord* editing = currentSample();
        // A sample that keeps its own number skips the booking check. A number that is new or
        // changed must be booked by this user.
        if (sampleNo && !(editing && editing->SampleNo == sampleNo)) {
            const std::optional<bool> booked = isOwnBookedSampleId(*sampleNo);
            if (!booked)
                return;
            if (!*booked) {
                tellSampleIdNotBooked(*sampleNo);
                return;
            }
        }
        SampleEntryValues entry;
        entry.sampleTypeId = sampleEntry->txt_reg_sam_id->text().trimmed().toLongLong();
        entry.sampleCode = sampleEntry->txt_reg_sam_code->text();
        entry.description = sampleEntry->txt_reg_sam_name->text();
        entry.customerReference = sampleEntry->txt_reg_sam_des->text();
        entry.sampleNo = sampleNo;
        entry.commodityId = *commodity;
        entry.commodityName = sampleEntry->db_reg_commodity->currentText();
        entry.labIden = sampleEntry->txt_group_lab_iden->text();
        entry.remarks = terms->txt_reg_remarks->toPlainText();
        // The id comes from the last matrix lookup or loaded row, while name and country are read
        // from the combos as they stand now.
        entry.matrixMrlId = m_registration.CurrentMrlMatrixId;
        entry.matrixName = sampleEntry->db_mrl_matrix->currentText();
        entry.matrixCountry = sampleEntry->db_country->currentText();
        // Only the first WorkTestLineCount entries count. With a count of 5 and 8 entries in
        // WorkTestLines, entries 0 to 4 are taken. This must run before ClearSampleEntry, which
        // resets the index and empties the fields.
        ConfirmSample(m_job, m_job.CurrentSampleIndex, entry, m_job.WorkTestLines.mid(0, m_job.WorkTestLineCount));
        markChanged();
        ClearSampleEntry();
        RefreshReceiptList();
        // The analyst lists are rebuilt for all samples of the job. LVreceipt_Click reads a
        // sample's AnalystListSql to offer its first chemists.
        widgets::RunAction(kErrorTitle, [&] { BuildAnalystLists(m_state.db(), m_job.JobSamples); });
        m_job.CurrentSampleIndex.reset();
        sampleEntry->txt_reg_sam_code->setFocus();
    }
    m_registration.CurrentJobStatusText = JobStatusWordAfterConfirm(m_job.JobSamples, m_registration.CurrentJobStatusText);
}

// Deletes the current sample, first in the database if the job is stored and then in memory. A
// refusal, a declined question or a database error returns before the model is touched, so the two
// stay in step.
void frmSample_regisJBL::cmd_sam_del_Click()
{
    if (denied(m_state, RegistrationAction::DeleteSample))
        return;
    const auto cannotDelete = [](widgets::MessageKind kind) {
        widgets::tell({QStringLiteral("warning"), QStringLiteral("Cannot delete sample "), kind});
    };
    if (receipt->model()->rowCount() == 0) {
        cannotDelete(widgets::MessageKind::Warning);
        return;
    }
    const std::optional<int> index = m_job.CurrentSampleIndex;
    const SampleRecord* sample = currentSample();
    // A non-null sample also proves that index holds a value within range, which the removal below
    // relies on.
    if (!sample)
        return;
    QString highest;
    // The call gets no job id, so the highest number is not limited to this job.
    if (!widgets::RunAction(kErrorTitle, [&] { highest = HighestStoredSampleNo(m_state.db()); }))
        return;
    // The status is compared as shown in the header, so any other wording there blocks the delete.
    if (header->cbo_reg_status->currentText() != QLatin1String("Sample Entered")) {
        cannotDelete(widgets::MessageKind::Information);
        return;
    }
    const auto notLast = [] {
        widgets::tell({QStringLiteral("Warning"), QStringLiteral("You can only delete last sample number"), widgets::MessageKind::Information});
    };
    // Only a numbered sample has to be the last one. If the highest number is 0120, sample 0119 is
    // refused, while a sample without a number passes.
    if (HasSampleNo(*sample) && sample->SampleNo->trimmed() != highest) {
        notLast();
        return;
    }
    if (!widgets::ConfirmDeleteAndRefresh())
        return;

    bool stored = false;
    const qint64 jobId = header->txt_sam_reg_id->text().trimmed().toLongLong(&stored);
    SampleRemoval removal;
    // A job without an id has nothing in the database, so the call is skipped and removal keeps
    // its default values.
    if (stored && !widgets::RunAction(kErrorTitle, [&] { removal = DeleteStoredSample(m_state.db(), jobId, *sample); }))
        return;
    // DeleteStoredSample can refuse for the same reason as the earlier check, since the highest
    // number may have changed while the question was open.
    if (removal.result == SampleRemovalResult::NotLastNumber) {
        notLast();
        return;
    }
    // The backup must be taken while the sample is still in the list. The sample pointer must not
    // be used after the removal.
    BackupJobSamples(m_job);
    RemoveSampleFromModel(m_job, *index);
    markChanged();
    RefreshReceiptList();
    ClearSampleEntry();
    widgets::RunAction(kErrorTitle, [&] { BuildAnalystLists(m_state.db(), m_job.JobSamples); });
    // An unsaved job goes back to its entry status. A stored one takes the status returned by the
    // delete, and keeps its present word if none came back.
    if (!stored)
        m_registration.CurrentJobStatusText = QStringLiteral("Sample Entered");
    else if (removal.jobStatus)
        m_registration.CurrentJobStatusText = workflow::StatusCodeToText(*removal.jobStatus);
    header->showStatus(m_registration.CurrentJobStatusText);
}

// Appends a copy of the selected row's sample and loads it into the entry. Without a selection
// nullopt is passed on, and AppendSampleCopy reports the result in its outcome.
void frmSample_regisJBL::MnuCopySample_Click()
{
    if (denied(m_state, RegistrationAction::CopySample))
        return;
    const std::optional<ReceiptRowSource> source = receipt->selectedSource();
    CopySampleOutcome outcome;
    if (!widgets::RunAction(kErrorTitle, [&] {
            CatalogueReader catalogue(m_state.db());
            outcome = AppendSampleCopy(m_job, source ? std::optional<int>(source->sample) : std::nullopt, catalogue);
        }))
        return;
    if (outcome.status == CopySampleOutcome::Status::Copied) {
        markChanged();
        RefreshReceiptList();
        widgets::RunAction(kErrorTitle, [&] { BuildAnalystLists(m_state.db(), m_job.JobSamples); });
        receipt->selectRowNumber(receipt->model()->firstRowNumberOfSample(outcome.newIndex));
        LVreceipt_Click();
    }
    // Called after a successful copy too, so the outcome decides whether there is anything to
    // tell.
    ShowCopySampleWarnings(outcome);
}

// Builds the list's pop-up menu once, with the window as its parent and therefore its owner. New,
// Delete and Copy go through the click handlers, so the role checks there also cover the menu.
void frmSample_regisJBL::buildReceiptMenu()
{
    mnumenu = named(new QMenu(QStringLiteral("Menu"), this), "mnumenu");
    // The handler is copied into the connection, so it outlives this local helper. Passing this as
    // context ends the connection together with the window.
    const auto entry = [this](const char* name, const QString& caption, auto handler) {
        QAction* action = mnumenu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
    };
    entry("mnunew", QStringLiteral("New Sample"), [this] { cmd_sam_new_Click(); });
    entry("mnudelsam", QStringLiteral("Delete Sample"), [this] { cmd_sam_del_Click(); });
    entry("MnuCopySample", QStringLiteral("Copy Sample"), [this] { MnuCopySample_Click(); });
    mnumenu->addSeparator()->setObjectName(QStringLiteral("mnuline"));
    entry("mnureceipt", QStringLiteral("Receipt Of Sample "), [this] { prints->cmd_jbi_rep_Click(); });
    entry("mnulabel", QStringLiteral("Label"), [this] { prints->cmd_jbi_label_Click(); });
    entry("mnupackaging", QStringLiteral("Physical Check"), [this] { prints->Command5_Click(); });
}

// Right-clicking a filled list opens the menu and afterwards stops clicks from loading samples.
// The next release of another button, or a right-click on an empty list, switches loading on
// again.
void frmSample_regisJBL::LVreceipt_MouseUp(Qt::MouseButton button, const QPoint& globalPos)
{
    if (button == Qt::RightButton && receipt->model()->rowCount() > 0) {
        // The chosen entry runs before the list's clicks are switched off.
        mnumenu->exec(globalPos);
        m_registration.ListClickLoadsSample = false;
    } else {
        m_registration.ListClickLoadsSample = true;
    }
}

} // namespace pelmora::registration::ui
