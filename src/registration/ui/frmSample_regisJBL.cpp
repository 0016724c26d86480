#include "registration/ui/frmSample_regisJBL.h"

#include "common/AppState.h"
#include "common/MoneyText.h"
#include "common/ServerDates.h"
#include "registration/FirstChemist.h"
#include "registration/JobCopy.h"
#include "registration/JobStore.h"
#include "registration/ReceiptListRows.h"
#include "registration/RegistrationRights.h"
#include "registration/StoredJob.h"
#include "registration/StoredSampleIds.h"
#include "registration/TestLineMoves.h"
#include "registration/ui/ChoiceCombo.h"
#include "registration/ui/CopySampleWarnings.h"
#include "registration/ui/CustomerPanel.h"
#include "registration/ui/InformationPanel.h"
#include "registration/ui/JobHeaderBar.h"
#include "registration/ui/ReceiptListModel.h"
#include "registration/ui/ReceiptListPanel.h"
#include "registration/ui/SampleEntryPanel.h"
#include "registration/ui/SamplePrints.h"
#include "registration/ui/TermsPanel.h"
#include "registration/ui/TotalsPanel.h"
#include "registration/ui/WindowFilling.h"
#include "shell/WindowRegistry.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"
#include "workflow/IsoLinks.h"
#include "workflow/StatusVocabulary.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelmora::registration::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Warning ");
constexpr int kListBesideTerms = 2760;
constexpr int kListOverTerms = 5650;

} // namespace

frmSample_regisJBL::frmSample_regisJBL(shell::WindowContext& context)
    : m_state(context.state), m_windows(context.windows), m_receiptMode(context.handOff.ReceiptMode)
{
    setWindowTitle(QStringLiteral("JBL"));
    db::Database& db = m_state.db();
    header = new JobHeaderBar(this);
    customer = new CustomerPanel(m_state, m_windows, this);
    information = new InformationPanel(db, this);
    sampleEntry = new SampleEntryPanel(db, this);
    receipt = new ReceiptListPanel(this);
    terms = new TermsPanel(db, this);
    totals = new TotalsPanel(this);
    prints = new SamplePrints(m_state, *this);

    auto* upper = new QHBoxLayout;
    upper->addWidget(customer, 3);
    upper->addWidget(information, 2);
    auto* lower = new QHBoxLayout;
    lower->addWidget(terms, 3);
    lower->addWidget(totals, 1, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(upper);
    layout->addWidget(sampleEntry);
    layout->addWidget(receipt);
    layout->addLayout(lower);
    layout->addStretch(1);

    connect(header, &JobHeaderBar::kindChosen, this, &frmSample_regisJBL::chooseKind);
    connect(header->cmd_jbi_new, &QPushButton::clicked, this, &frmSample_regisJBL::cmd_jbi_new_Click);
    connect(header->Cmd_jbi_save, &QPushButton::clicked, this, &frmSample_regisJBL::Cmd_jbi_save_Click);
    connect(header->cmd_exp_lv, &QToolButton::clicked, this, &frmSample_regisJBL::cmd_exp_lv_Click);
    connect(header->cmd_copy_job, &QPushButton::clicked, this, &frmSample_regisJBL::cmd_copy_job_Click);
    connect(header->cmd_jbi_del, &QPushButton::clicked, this, &frmSample_regisJBL::cmd_jbi_del_Click);
    connect(header->Command4, &QToolButton::clicked, this, &frmSample_regisJBL::Command4_Click);
    connect(header->cmdBatchno, &QPushButton::clicked, this, &frmSample_regisJBL::cmdBatchno_Click);
    connect(header, &JobHeaderBar::batchNoEntered, this, &frmSample_regisJBL::loadJobInBatchBox);
    connect(customer, &CustomerPanel::customerChosen, totals, &TotalsPanel::setDiscount);
    connect(terms, &TermsPanel::exchangeRateChanged, this, [this] { RefreshReceiptList(); });
    connect(totals, &TotalsPanel::closeRequested, this, &frmSample_regisJBL::closeWindow);
    connect(receipt, &ReceiptListPanel::moveUpRequested, this, [this] { moveSelected(true); });
    connect(receipt, &ReceiptListPanel::moveDownRequested, this, [this] { moveSelected(false); });
    connect(sampleEntry, &SampleEntryPanel::firstChemistChosen, this, &frmSample_regisJBL::storeFirstChemist);
    connect(sampleEntry->cmd_jbl_sam, &QToolButton::clicked, this, &frmSample_regisJBL::cmd_jbl_sam_Click);
    connect(sampleEntry, &SampleEntryPanel::sampleCodeEntered, this, &frmSample_regisJBL::txt_reg_sam_code_Enter);
    connect(sampleEntry->cmd_sam_new, &QToolButton::clicked, this, &frmSample_regisJBL::cmd_sam_new_Click);
    connect(sampleEntry->cmd_sam_del, &QToolButton::clicked, this, &frmSample_regisJBL::cmd_sam_del_Click);
    connect(sampleEntry->cmd_refresh_mrl, &QPushButton::clicked, this, &frmSample_regisJBL::cmd_refresh_mrl_Click);
    connect(sampleEntry->cmd_add_matrix, &QPushButton::clicked, this, &frmSample_regisJBL::cmd_add_matrix_Click);
    connect(sampleEntry->cmd_reg_group, &QToolButton::clicked, this, &frmSample_regisJBL::cmd_reg_group_Click);
    connect(sampleEntry->cmd_reg_add, &QPushButton::clicked, this, &frmSample_regisJBL::cmd_reg_add_Click);
    connect(receipt, &ReceiptListPanel::rowClicked, this, &frmSample_regisJBL::LVreceipt_Click);
    connect(receipt, &ReceiptListPanel::mouseReleased, this, &frmSample_regisJBL::LVreceipt_MouseUp);
    connect(sampleEntry, &SampleEntryPanel::sampleIdEntered, this, &frmSample_regisJBL::mskSampleID_Check);
    connect(sampleEntry->cmdSampleID, &QPushButton::clicked, this, &frmSample_regisJBL::cmdSampleID_Click);
    connect(sampleEntry->cmd_jbi_gsn, &QPushButton::clicked, this, &frmSample_regisJBL::cmd_jbi_gsn_Click);
    connect(sampleEntry->cmd_splitcer, &QToolButton::clicked, this, &frmSample_regisJBL::cmd_splitcer_Click);
    buildReceiptMenu();

    watchForEdits(header, {header->cbo_reg_status});
    watchForEdits(customer, {});
    watchForEdits(information, {information->txt_plus_due});
    watchForEdits(terms, {terms->txt_reg_ex_rate});
    watchForEdits(totals, {});

    Form_Load(context.handOff);
}

void frmSample_regisJBL::watchForEdits(QWidget* panel, const QList<QWidget*>& skip)
{
    for (QLineEdit* box : panel->findChildren<QLineEdit*>()) {
        if (!skip.contains(box) && !qobject_cast<QComboBox*>(box->parentWidget()))
            connect(box, &QLineEdit::textChanged, this, &frmSample_regisJBL::markChanged);
    }
    for (QComboBox* box : panel->findChildren<QComboBox*>()) {
        if (!skip.contains(box))
            connect(box, &QComboBox::currentTextChanged, this, &frmSample_regisJBL::markChanged);
    }
    for (QPlainTextEdit* text : panel->findChildren<QPlainTextEdit*>())
        connect(text, &QPlainTextEdit::textChanged, this, &frmSample_regisJBL::markChanged);
}

void frmSample_regisJBL::markChanged()
{
    if (m_filling == 0)
        m_registration.HasUnsavedChanges = true;
}

QString frmSample_regisJBL::ServerToday()
{
    return common::ServerDate(m_state.db());
}

void frmSample_regisJBL::Form_Load(const common::WindowHandOff& handOff)
{
    const WindowFilling filling(m_filling);
    m_registration = RegistrationState{};
    m_job = JobModel{};
    m_state.PickedSampleTypeId.reset();
    m_registration.JobIsoScope = workflow::BatchScope(m_state.db());
    header->showIsoScope(m_registration.JobIsoScope);
    header->setUp();
    terms->showReportTypes(m_registration.CurrentRegisFlag);
    sampleEntry->showKind(m_registration.CurrentRegisFlag);
    terms->setUp();
    information->setUp();
    sampleEntry->setUp();
    ClearJobScreen();
    if (!handOff.RegistrationOpenBlank) {
        chooseKind(handOff.SelectedJobNo.mid(2, 1) == QLatin1String("L") ? QStringLiteral("L") : QStringLiteral("I"));
        header->msk_reg_batch_no->setText(handOff.SelectedJobNo.mid(3));
        loadJobInBatchBox();
    }
    receipt->setListHeightTwips(kListBesideTerms);
    ApplyViewOnlyRole();
    m_registration.HasUnsavedChanges = false;
}

void frmSample_regisJBL::chooseKind(const QString& regisFlag)
{
    {
        const WindowFilling filling(m_filling);
        m_registration.CurrentRegisFlag = regisFlag;
        header->showKind(regisFlag);
        terms->showReportTypes(regisFlag);
        sampleEntry->showKind(regisFlag);
    }
    cmd_jbi_new_Click();
}

void frmSample_regisJBL::ClearJobScreen()
{
    const WindowFilling filling(m_filling);
    sampleEntry->clear();
    m_job.CurrentSampleIndex.reset();
    m_state.PickedJobBatchNo.reset();
    widgets::ClearMaskedBox(header->msk_reg_batch_no, widgets::kBatchNoMask);
    for (QLineEdit* hidden : {header->txt_sam_reg_id, header->txt_systemstaff, header->txt_systemdate})
        hidden->clear();
    information->clear(ServerToday(), m_state.CurrentStaffName);
    customer->clear();
    totals->clear();
    terms->clear(m_state.CurrentStaffName.trimmed());
    m_job.JobSamples.clear();
    RefreshReceiptList();
    header->cmd_copy_job->setEnabled(false);
    header->cmd_jbi_del->setEnabled(false);
    header->Cmd_jbi_save->setEnabled(true);
    m_registration.CurrentJobStatusText = QStringLiteral("Sample Entered");
    header->showStatus(m_registration.CurrentJobStatusText);
    m_registration.CurrentMrlMatrixId.reset();
}

void frmSample_regisJBL::cmd_jbi_new_Click()
{
    if (!CheckStoredSampleIds())
        return;
    widgets::RunAction(kErrorTitle, [&] {
        const WindowFilling filling(m_filling);
        m_registration.IsNewJob = true;
        ClearJobScreen();
        information->txt_plus_due->clear();
        widgets::SelectMaskedBox(information->msk_reg_rec_date, widgets::kDateMask);
        m_registration.LoadedBatchNo.clear();
        newSampleEntry();
        header->cmdBatchno->setEnabled(true);
        m_registration.JobIsoScope = workflow::BatchScope(m_state.db());
        header->showIsoScope(m_registration.JobIsoScope);
        ApplyViewOnlyRole();
        m_registration.HasUnsavedChanges = false;
    });
}

void frmSample_regisJBL::RefreshReceiptList(std::optional<int> selectRowNumber)
{
    // A job shown without a rate takes "THB"; finding its rate refreshes the list on its own.
    if (terms->txt_reg_ex_rate->text().trimmed().isEmpty())
        terms->chooseCurrency(QStringLiteral("THB"));
    ReceiptList list = BuildReceiptList(m_job, terms->exchangeRate());
    m_registration.JobTotalAmount = list.total;
    receipt->showList(std::move(list));
    totals->showJobTotal(m_registration.JobTotalAmount);
    if (selectRowNumber)
        receipt->selectRowNumber(*selectRowNumber);
}

void frmSample_regisJBL::ApplyViewOnlyRole()
{
    using A = RegistrationAction;
    const QList<std::pair<QWidget*, A>> buttons{
        {header->cmd_copy_job, A::CopyJob},
        {sampleEntry->cmd_jbi_gsn, A::GenerateSampleIds},
        {header->Cmd_jbi_save, A::SaveJob},
        {header->cmd_jbi_del, A::DeleteJob},
        {sampleEntry->cmd_reg_group, A::ConfirmSample},
        {sampleEntry->cmd_sam_new, A::NewSample},
        {sampleEntry->cmd_sam_del, A::DeleteSample},
        {sampleEntry->cmd_refresh_mrl, A::RefreshMrl},
        {sampleEntry->cmd_splitcer, A::SplitCertificate},
        {customer->cmd_jbl_cusid, A::PickCustomer},
        {customer->cmd_inv_add, A::PickCertificateCustomer},
        {header->cmdBatchno, A::PickBatchNo},
        {sampleEntry->cmdSampleID, A::PickSampleId},
    };
    for (const auto& [button, action] : buttons) {
        if (RegistrationRights::table().denies(m_state.CurrentRoleCode, action))
            button->setEnabled(false);
    }
    const QList<std::pair<const char*, A>> menuEntries{
        {"mnunew", A::NewSample},
        {"mnudelsam", A::DeleteSample},
        {"MnuCopySample", A::CopySample},
    };
    for (const auto& [name, action] : menuEntries)
        mnumenu->findChild<QAction*>(QLatin1String(name))->setEnabled(!RegistrationRights::table().denies(m_state.CurrentRoleCode, action));
}

bool frmSample_regisJBL::CheckStoredSampleIds()
{
    bool stored = false;
    if (!widgets::RunAction(kErrorTitle, [&] { stored = SampleIdsAreStored(m_state.db(), m_job); }))
        return false;
    if (!stored)
        widgets::tell({QStringLiteral("Pelmora"), QStringLiteral("Sample ID has critical changed, please save this Batch ID"),
                       widgets::MessageKind::Information});
    return stored;
}

void frmSample_regisJBL::loadJobInBatchBox()
{
    if (widgets::IsMaskedEmpty(header->msk_reg_batch_no))
        ApplyViewOnlyRole();
    else
        LoadJob(widgets::MaskedText(header->msk_reg_batch_no));
}

bool frmSample_regisJBL::LoadJob(const QString& batchNo)
{
    bool loaded = false;
    if (CheckStoredSampleIds()) {
        std::optional<RegisteredJob> job;
        if (widgets::RunAction(kErrorTitle, [&] { job = JobStore(m_state.db()).load(m_registration.CurrentRegisFlag, batchNo); })) {
            if (job)
                showJob(*job);
            else
                showBatchNotFound();
            loaded = job.has_value();
        }
    }
    ApplyViewOnlyRole();
    return loaded;
}

void frmSample_regisJBL::showJob(const RegisteredJob& job)
{
    const WindowFilling filling(m_filling);
    const JobHeader& stored = job.header;
    newSampleEntry();
    m_registration.IsNewJob = false;
    m_registration.LoadedBatchNo = stored.BatchNo;
    m_registration.JobIsoScope = job.isoScope;
    header->showIsoScope(job.isoScope);
    widgets::ClearMaskedBox(header->msk_reg_batch_no, widgets::kBatchNoMask);
    header->msk_reg_batch_no->setText(stored.BatchNo);
    header->showStoredJob(stored);
    information->showJob(stored);
    customer->showJob(stored);
    terms->showJob(stored);
    totals->showRates(stored.Vat, stored.Discount);
    m_registration.CurrentJobStatusText = workflow::StatusCodeToText(stored.Status);
    header->showStatus(m_registration.CurrentJobStatusText);

    m_job.JobSamples = job.samples;
    m_job.JobSamplesBackup.clear();
    RefreshReceiptList();
    BuildAnalystLists(m_state.db(), m_job.JobSamples);
    sampleEntry->clear();
    m_job.CurrentSampleIndex.reset();
    header->cmd_jbi_del->setEnabled(true);
    header->cmd_copy_job->setEnabled(true);
    sampleEntry->cmd_jbi_gsn->setEnabled(m_job.HasSampleWithoutNo());
    header->cmdBatchno->setEnabled(false);
    m_registration.HasUnsavedChanges = false;
}

void frmSample_regisJBL::showBatchNotFound()
{
    header->cmd_jbi_del->setEnabled(false);
    header->cmd_copy_job->setEnabled(false);
    widgets::tell({QStringLiteral("information"), QStringLiteral("Batch No. not found    "), widgets::MessageKind::Information});
    ClearJobScreen();
    // The window holds no stored job now, so it holds a new one.
    m_registration.IsNewJob = true;
    m_registration.HasUnsavedChanges = false;
    header->msk_reg_batch_no->setFocus();
    widgets::SelectMaskedBox(header->msk_reg_batch_no, widgets::kBatchNoMask);
    header->cmdBatchno->setEnabled(false);
}

void frmSample_regisJBL::cmd_copy_job_Click()
{
    if (RegistrationRights::table().denies(m_state.CurrentRoleCode, RegistrationAction::CopyJob))
        return;
    std::optional<JobCopy> copy;
    if (!widgets::RunAction(kErrorTitle, [&] {
            copy = CopyJob(m_state.db(), m_job, customer->customerId(), customer->certificateCustomerId());
        }))
        return;
    if (copy->refresh.refused()) {
        ShowCatalogueRefreshWarnings(copy->refresh, QStringLiteral("job"));
        return;
    }
    {
        const WindowFilling filling(m_filling);
        m_registration.IsNewJob = true;
        customer->showCopiedCustomers(copy->customer, copy->certificateCustomer);
        totals->setDiscount(common::PercentText(copy->discount()));
        m_job.JobSamples = copy->samples;
        RefreshReceiptList();
        for (QWidget* button : {static_cast<QWidget*>(sampleEntry->cmd_jbi_gsn), static_cast<QWidget*>(header->cmd_jbi_del),
                                static_cast<QWidget*>(header->cmd_copy_job)})
            button->setEnabled(false);
        header->txt_sam_reg_id->clear();
        widgets::ClearMaskedBox(header->msk_reg_batch_no, widgets::kBatchNoMask);
        widgets::ClearMaskedBox(sampleEntry->mskSampleID, widgets::kSampleIdMask);
        sampleEntry->mskSampleID->setEnabled(true);
        sampleEntry->cmdSampleID->setEnabled(true);
        m_registration.CurrentJobStatusText = QStringLiteral("Sample Entered");
        header->showStatus(m_registration.CurrentJobStatusText);
    }
    widgets::tell({QStringLiteral("information"), QStringLiteral("Copy  Completed    "), widgets::MessageKind::Information});
    widgets::RunAction(kErrorTitle, [&] {
        const WindowFilling filling(m_filling);
        information->msk_reg_rec_date->setFocus();
        const QString staff = m_state.CurrentStaffName.trimmed();
        information->receiveAgain(ServerToday(), staff);
        ShowComboText(terms->db_reg_check, staff);
        ShowComboText(sampleEntry->db_first_staff, QString());
        header->cmdBatchno->setEnabled(true);
    });
    ShowCatalogueRefreshWarnings(copy->refresh, QStringLiteral("job"));
    ApplyViewOnlyRole();
    m_registration.HasUnsavedChanges = true;
}

void frmSample_regisJBL::cmd_jbi_del_Click()
{
    if (RegistrationRights::table().denies(m_state.CurrentRoleCode, RegistrationAction::DeleteJob))
        return;
    bool stored = false;
    const qint64 jobId = header->txt_sam_reg_id->text().trimmed().toLongLong(&stored);
    if (!stored)
        return;
    const StoredJobKey job{jobId, m_registration.CurrentRegisFlag, m_registration.LoadedBatchNo};
    JobDeletionOutcome outcome = JobDeletionOutcome::Allowed;
    if (!widgets::RunAction(kErrorTitle, [&] { outcome = CheckJobDeletion(m_state.db(), job); }))
        return;
    if (outcome != JobDeletionOutcome::Allowed) {
        tellDeletionRefused(outcome, job);
        return;
    }
    const QString question = QStringLiteral("Are you sure you want to delete Batch no. JB") + job.regisFlag + job.batchNo;
    if (!widgets::ask({QStringLiteral("Confirm Delete"), question, widgets::MessageKind::WarningQuestion}))
        return;
    if (!widgets::RunAction(kErrorTitle, [&] { outcome = DeleteJob(m_state.db(), job); }))
        return;
    if (outcome != JobDeletionOutcome::Deleted) {
        tellDeletionRefused(outcome, job);
        return;
    }
    m_job.JobSamples.clear();
    m_job.JobSamplesBackup.clear();
    cmd_jbi_new_Click();
}

void frmSample_regisJBL::tellDeletionRefused(JobDeletionOutcome outcome, const StoredJobKey& job)
{
    const QString title = QStringLiteral("Warning");
    switch (outcome) {
    case JobDeletionOutcome::NotLastBatch:
        widgets::tell({title, QStringLiteral("You can only delete last batch number"), widgets::MessageKind::Information});
        return;
    case JobDeletionOutcome::Assigned:
        widgets::tell({title, QStringLiteral("Job has assigned, cannot delete this batch"), widgets::MessageKind::Information});
        return;
    case JobDeletionOutcome::ChangedByOthers:
        widgets::WarnChangedByOthers({QStringLiteral("JB") + job.regisFlag + job.batchNo});
        return;
    case JobDeletionOutcome::Deleted:
    case JobDeletionOutcome::Allowed:
        return;
    }
}

void frmSample_regisJBL::Command4_Click()
{
    m_state.PickedJobBatchNo.reset();
    m_windows.showModal(QStringLiteral("frmSample_BatchNo"));
    const std::optional<QString> picked = m_state.PickedJobBatchNo;
    if (!picked || picked->trimmed().isEmpty())
        return;
    const bool mayLeave = RegistrationRights::isViewOnly(m_state.CurrentRoleCode) || !m_registration.HasUnsavedChanges
                          || askToSave() != SaveAnswer::NotSaved;
    if (mayLeave)
        LoadJob(*picked);
}

void frmSample_regisJBL::cmd_exp_lv_Click()
{
    const bool overTerms = receipt->listHeightTwips() != kListOverTerms;
    receipt->setListHeightTwips(overTerms ? kListOverTerms : kListBesideTerms);
    terms->setVisible(!overTerms);
}

void frmSample_regisJBL::moveSelected(bool up)
{
    const std::optional<ReceiptRowSource> source = receipt->selectedSource();
    const std::optional<int> number = receipt->selectedRowNumber();
    if (!source || !number)
        return;
    const int travelled = up ? MoveTestLineUp(m_job, *source) : MoveTestLineDown(m_job, *source);
    if (travelled != 0)
        markChanged();
    RefreshReceiptList(*number + travelled);
}

void frmSample_regisJBL::storeFirstChemist(qint64 staffId, const QString& name)
{
    SampleRecord* sample = currentSample();
    if (!sample)
        return;
    sample->FirstChemistId = staffId;
    sample->FirstChemist = name;
    markChanged();
}

void frmSample_regisJBL::closeWindow()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void frmSample_regisJBL::rollUpLeftJob()
{
    if (widgets::IsMaskedEmpty(header->msk_reg_batch_no))
        return;
    const QString batchNo = widgets::MaskedText(header->msk_reg_batch_no);
    widgets::RunAction(kErrorTitle, [&] { RollUpStoredJobStatus(m_state.db(), m_registration.CurrentRegisFlag, batchNo); });
}

bool frmSample_regisJBL::mayClose()
{
    if (RegistrationRights::isViewOnly(m_state.CurrentRoleCode))
        return true;
    if (!m_registration.HasUnsavedChanges) {
        rollUpLeftJob();
        return true;
    }
    if (!CheckStoredSampleIds())
        return false;
    switch (askToSave()) {
    case SaveAnswer::Saved:
        return true;
    case SaveAnswer::Discarded:
        rollUpLeftJob();
        return true;
    case SaveAnswer::NotSaved:
        break;
    }
    return false;
}

frmSample_regisJBL::SaveAnswer frmSample_regisJBL::askToSave()
{
    const QString question = QStringLiteral("Do you want to save Batch No: ") + widgets::MaskedText(header->msk_reg_batch_no) + QStringLiteral(" ?");
    if (!widgets::ask({QStringLiteral("Confirm save data"), question, widgets::MessageKind::Question}))
        return SaveAnswer::Discarded;
    return Cmd_jbi_save_Click() ? SaveAnswer::Saved : SaveAnswer::NotSaved;
}

void frmSample_regisJBL::closeEvent(QCloseEvent* event)
{
    if (mayClose())
        event->accept();
    else
        event->ignore();
}

} // namespace pelmora::registration::ui
