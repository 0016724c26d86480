/*
 * Runs the registration window: it builds the panels, wires their signals, and carries out the
 * steps that concern a whole job, namely new, load, copy, save, delete and close. The panels, the
 * job model and the registration state meet in m_desk, which the helper objects for samples, IDs,
 * analyses and saving share. A job reaches the screen through LoadJob() and showJob(), and leaves
 * it through ClearJobScreen(). HasUnsavedChanges decides whether the user is asked to save, so the
 * methods that fill the screen set it as their last step.
 */
#include "registration/ui/frmSample_regisJBL.h"

#include "common/AppState.h"
#include "common/MoneyText.h"
#include "common/ServerDates.h"
#include "common/StoredFlags.h"
#include "registration/FirstChemist.h"
#include "registration/JobCopy.h"
#include "registration/JobStore.h"
#include "registration/StoredJob.h"
#include "registration/TestLineMoves.h"
#include "registration/ui/CopySampleWarnings.h"
#include "registration/ui/CustomerPanel.h"
#include "registration/ui/InformationPanel.h"
#include "registration/ui/JobHeaderBar.h"
#include "registration/ui/JobSaving.h"
#include "registration/ui/ReceiptListPanel.h"
#include "registration/ui/SampleAnalyses.h"
#include "registration/ui/SampleEditing.h"
#include "registration/ui/SampleEntryPanel.h"
#include "registration/ui/SampleIdEditing.h"
#include "registration/ui/TermsPanel.h"
#include "registration/ui/TotalsPanel.h"
#include "registration/ui/WindowFilling.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistry.h"
#include "widgets/FormParts.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"
#include "workflow/IsoLinks.h"
#include "workflow/StatusVocabulary.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QVBoxLayout>

namespace pelmora::registration::ui {

using widgets::named;

namespace {

const QString kErrorTitle = QStringLiteral("Warning ");
// The two heights of the receipt list, in twips (1440 to the inch). At 96 dpi 15 twips make a
// pixel, so 2760 is 184 pixels. cmd_exp_lv_Click() switches between them.
constexpr int kListBesideTerms = 2760;
constexpr int kListOverTerms = 5650;

} // namespace

// Each panel is stored in m_desk as soon as it exists, because the helpers work through the desk.
// Wiring and Form_Load() come last: loading calls into panels and helpers alike, so all of them
// must have been created by then.
frmSample_regisJBL::frmSample_regisJBL(shell::WindowContext& context)
    : m_desk(context.state, context.windows), m_receiptMode(context.handOff.ReceiptMode)
{
    setWindowTitle(QStringLiteral("JBL"));
    db::Database& db = m_desk.db();
    header = m_desk.header = new JobHeaderBar(this);
    customer = m_desk.customer = new CustomerPanel(m_desk.state, m_desk.windows, this);
    information = m_desk.information = new InformationPanel(db, this);
    sampleEntry = m_desk.sampleEntry = new SampleEntryPanel(db, this);
    receipt = m_desk.receipt = new ReceiptListPanel(this);
    terms = m_desk.terms = new TermsPanel(db, this);
    totals = m_desk.totals = new TotalsPanel(this);
    // The print object gets a function instead of a job, so the subject is looked up when it is
    // asked for and not fixed at this moment, when no job is loaded.
    prints = new SamplePrints(
        m_desk.state, [this] { return m_desk.printSubject(); }, this);
    // The order follows the references: editing needs the sample IDs, analyses need both, and
    // saving needs editing and analyses.
    m_sampleIds = new SampleIdEditing(m_desk, this);
    m_samples = new SampleEditing(m_desk, *m_sampleIds, this);
    m_analyses = new SampleAnalyses(m_desk, *m_samples, *m_sampleIds, this);
    m_saving = new JobSaving(m_desk, *m_samples, *m_analyses, this);

    auto* upper = new QHBoxLayout;
    upper->addWidget(customer, 3);
    upper->addWidget(information, 2);
    auto* lower = new QHBoxLayout;
    lower->addWidget(terms, 3);
    lower->addWidget(totals, 1, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(widgets::kCloseRowSpacing);
    layout->setContentsMargins(widgets::kCloseMargins);
    layout->addWidget(header);
    layout->addLayout(upper);
    layout->addWidget(sampleEntry);
    layout->addWidget(receipt);
    layout->addLayout(lower);
    layout->addStretch(1);

    buildReceiptMenu();
    connectPanels();
    Form_Load(context.handOff);
}

// Sample actions go straight from the entry panel to the helper that owns them; job actions come
// to this window. A new button needs its connection here, and a sample action that the receipt
// menu offers too also needs its entry in buildReceiptMenu().
void frmSample_regisJBL::connectPanels()
{
    connect(header, &JobHeaderBar::kindChosen, this, &frmSample_regisJBL::chooseKind);
    connect(header, &JobHeaderBar::newClicked, this, &frmSample_regisJBL::cmd_jbi_new_Click);
    connect(header, &JobHeaderBar::saveClicked, this, &frmSample_regisJBL::Cmd_jbi_save_Click);
    connect(header, &JobHeaderBar::listHeightClicked, this, &frmSample_regisJBL::cmd_exp_lv_Click);
    connect(header, &JobHeaderBar::copyClicked, this, &frmSample_regisJBL::cmd_copy_job_Click);
    connect(header, &JobHeaderBar::deleteClicked, this, &frmSample_regisJBL::cmd_jbi_del_Click);
    connect(header, &JobHeaderBar::jobListClicked, this, &frmSample_regisJBL::Command4_Click);
    connect(header, &JobHeaderBar::batchPickClicked, this, &frmSample_regisJBL::cmdBatchno_Click);
    connect(header, &JobHeaderBar::batchNoEntered, this, &frmSample_regisJBL::loadJobInBatchBox);
    connect(customer, &CustomerPanel::customerChosen, totals, &TotalsPanel::setDiscount);
    // The receipt list is rebuilt when the exchange rate changes, and the selection argument is
    // left empty. The lambda is needed because the signal can't supply the optional row number.
    connect(terms, &TermsPanel::exchangeRateChanged, this, [this] { RefreshReceiptList(); });
    connect(totals, &TotalsPanel::closeRequested, this, &frmSample_regisJBL::closeWindow);
    connect(receipt, &ReceiptListPanel::moveUpRequested, this, [this] { moveSelected(true); });
    connect(receipt, &ReceiptListPanel::moveDownRequested, this, [this] { moveSelected(false); });
    connect(receipt, &ReceiptListPanel::rowClicked, m_samples, &SampleEditing::showSelectedSample);
    connect(receipt, &ReceiptListPanel::mouseReleased, m_samples, &SampleEditing::listMouseUp);
    connect(sampleEntry, &SampleEntryPanel::firstChemistChosen, m_samples, &SampleEditing::storeFirstChemist);
    connect(sampleEntry, &SampleEntryPanel::typePickClicked, m_samples, &SampleEditing::pickSampleType);
    connect(sampleEntry, &SampleEntryPanel::sampleCodeEntered, m_samples, &SampleEditing::findSampleTypeByCode);
    connect(sampleEntry, &SampleEntryPanel::newSampleClicked, m_samples, &SampleEditing::newSample);
    connect(sampleEntry, &SampleEntryPanel::deleteSampleClicked, m_samples, &SampleEditing::deleteSample);
    connect(sampleEntry, &SampleEntryPanel::confirmClicked, m_samples, &SampleEditing::confirmSample);
    connect(sampleEntry, &SampleEntryPanel::refreshMrlClicked, m_analyses, &SampleAnalyses::refreshMrl);
    connect(sampleEntry, &SampleEntryPanel::matrixAddClicked, m_analyses, &SampleAnalyses::addMatrixSample);
    connect(sampleEntry, &SampleEntryPanel::itemsClicked, m_analyses, &SampleAnalyses::chooseItems);
    connect(sampleEntry, &SampleEntryPanel::sampleIdEntered, m_sampleIds, &SampleIdEditing::checkTypedSampleId);
    connect(sampleEntry, &SampleEntryPanel::sampleIdPickClicked, m_sampleIds, &SampleIdEditing::pickSampleId);
    connect(sampleEntry, &SampleEntryPanel::gsiClicked, m_sampleIds, &SampleIdEditing::generateSampleIds);
    connect(sampleEntry, &SampleEntryPanel::splitClicked, m_sampleIds, &SampleIdEditing::openSplitCertificate);
    connect(sampleEntry, &SampleEntryPanel::labelPrintClicked, prints, &SamplePrints::cmd_jbi_label_Click);
    connect(sampleEntry, &SampleEntryPanel::receiptPrintClicked, prints, &SamplePrints::cmd_jbi_rep_Click);
    connect(sampleEntry, &SampleEntryPanel::physicalCheckPrintClicked, prints, &SamplePrints::Command5_Click);
    // Edits in these five panels mark the job as changed. The sample entry panel isn't among them:
    // its signals above go to the helpers.
    connect(header, &JobHeaderBar::edited, this, &frmSample_regisJBL::markChanged);
    connect(customer, &CustomerPanel::edited, this, &frmSample_regisJBL::markChanged);
    connect(information, &InformationPanel::edited, this, &frmSample_regisJBL::markChanged);
    connect(terms, &TermsPanel::edited, this, &frmSample_regisJBL::markChanged);
    connect(totals, &TotalsPanel::edited, this, &frmSample_regisJBL::markChanged);
}

void frmSample_regisJBL::buildReceiptMenu()
{
    QMenu* menu = named(new QMenu(QStringLiteral("Menu"), this), "mnumenu");
    // Makes one menu entry and gives it an object name, by which it can be found apart from its
    // caption. The handlers capture this window, which is also the context object of the
    // connection, so they can't run after it is destroyed.
    const auto entry = [this, menu](const char* name, const QString& caption, auto handler) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
    };
    entry("mnunew", QStringLiteral("New Sample"), [this] { m_samples->newSample(); });
    entry("mnudelsam", QStringLiteral("Delete Sample"), [this] { m_samples->deleteSample(); });
    entry("MnuCopySample", QStringLiteral("Copy Sample"), [this] { m_samples->copySample(); });
    menu->addSeparator()->setObjectName(QStringLiteral("mnuline"));
    entry("mnureceipt", QStringLiteral("Receipt Of Sample "), [this] { prints->cmd_jbi_rep_Click(); });
    entry("mnulabel", QStringLiteral("Label"), [this] { prints->cmd_jbi_label_Click(); });
    entry("mnupackaging", QStringLiteral("Physical Check"), [this] { prints->Command5_Click(); });
    // The desk only receives a pointer; the menu remains a child of this window.
    m_desk.receiptMenu = menu;
}

// This handler and the four below forward to the same SampleEditing methods that the panel signals
// and the receipt menu call directly. A change in behaviour belongs in SampleEditing, as a change
// made here would miss those paths.
void frmSample_regisJBL::cmd_sam_new_Click()
{
    m_samples->newSample();
}

void frmSample_regisJBL::cmd_sam_del_Click()
{
    m_samples->deleteSample();
}

void frmSample_regisJBL::cmd_reg_add_Click()
{
    m_samples->confirmSample();
}

void frmSample_regisJBL::LVreceipt_Click()
{
    m_samples->showSelectedSample();
}

void frmSample_regisJBL::MnuCopySample_Click()
{
    m_samples->copySample();
}

void frmSample_regisJBL::RefreshReceiptList(std::optional<int> selectRowNumber)
{
    m_desk.refreshReceiptList(selectRowNumber);
}

void frmSample_regisJBL::markChanged()
{
    m_desk.markChanged();
}

QString frmSample_regisJBL::ServerToday()
{
    return common::ServerDate(m_desk.db());
}

// Brings the window to a blank job, then loads the job named in the hand-off unless a blank window
// was asked for. The state and the model are replaced by fresh ones first, since the panels are
// set up from the kind held in the registration state.
void frmSample_regisJBL::Form_Load(const common::WindowHandOff& handOff)
{
    const WindowFilling filling(m_desk.filling);
    RegistrationState& registration = m_desk.registration;
    registration = RegistrationState{};
    m_desk.job = JobModel{};
    m_desk.state.PickedSampleTypeId.reset();
    registration.JobIsoScope = workflow::BatchScope(m_desk.db());
    header->showIsoScope(registration.JobIsoScope);
    header->setUp();
    terms->showReportTypes(registration.CurrentRegisFlag);
    sampleEntry->showKind(registration.CurrentRegisFlag);
    terms->setUp();
    information->setUp();
    sampleEntry->setUp();
    ClearJobScreen();
    if (!handOff.RegistrationOpenBlank) {
        // The job number is cut by position: "JBL620012" gives "L" as its third character and
        // "620012" as its batch number. A third character other than Jbl's counts as Jbi.
        chooseKind(handOff.SelectedJobNo.mid(2, 1) == common::regisFlag::Jbl ? QString(common::regisFlag::Jbl)
                                                                             : QString(common::regisFlag::Jbi));
        // Must follow chooseKind(), which starts a new job and thereby blanks the batch box.
        header->showBatchNo(handOff.SelectedJobNo.mid(3));
        loadJobInBatchBox();
    }
    receipt->setListHeightTwips(kListBesideTerms);
    m_desk.applyRights();
    // Reset at the very end, so that nothing done while the window was being filled counts as the
    // user's change.
    registration.HasUnsavedChanges = false;
}

// Switching the kind also starts a new job. The kind is set first, because the new job is built
// for the kind found in the registration state. The inner block ends its filling guard before
// cmd_jbi_new_Click(), which may show a message and takes a guard of its own.
void frmSample_regisJBL::chooseKind(const QString& regisFlag)
{
    {
        const WindowFilling filling(m_desk.filling);
        m_desk.registration.CurrentRegisFlag = regisFlag;
        header->showKind(regisFlag);
        terms->showReportTypes(regisFlag);
        sampleEntry->showKind(regisFlag);
    }
    cmd_jbi_new_Click();
}

// Empties the panels and the sample list and shows the status of a job not yet stored. It leaves
// IsNewJob, LoadedBatchNo and HasUnsavedChanges alone, so each caller must set those it needs.
void frmSample_regisJBL::ClearJobScreen()
{
    const WindowFilling filling(m_desk.filling);
    sampleEntry->clear();
    // The index points into JobSamples, which is cleared below, so it must not outlive the list.
    m_desk.job.CurrentSampleIndex.reset();
    m_desk.state.PickedJobBatchNo.reset();
    header->showBatchNo(QString());
    header->clearStoredJob();
    information->clear(ServerToday(), m_desk.state.CurrentStaffName);
    customer->clear();
    totals->clear();
    terms->clear(m_desk.state.CurrentStaffName.trimmed());
    // Cleared before the refresh, which would otherwise show the old samples again.
    m_desk.job.JobSamples.clear();
    RefreshReceiptList();
    header->enableStoredJobButtons(false);
    header->enableSave();
    m_desk.registration.CurrentJobStatusText = QStringLiteral("Sample Entered");
    header->showStatus(m_desk.registration.CurrentJobStatusText);
    m_desk.registration.CurrentMrlMatrixId.reset();
}

void frmSample_regisJBL::cmd_jbi_new_Click()
{
    // When this check fails the current job stays on the screen untouched. Whoever calls this
    // method can't assume that the screen was cleared.
    if (!m_desk.checkStoredSampleIds())
        return;
    widgets::RunAction(kErrorTitle, [&] {
        const WindowFilling filling(m_desk.filling);
        RegistrationState& registration = m_desk.registration;
        registration.IsNewJob = true;
        ClearJobScreen();
        information->startNewJob();
        registration.LoadedBatchNo.clear();
        m_samples->newSampleEntry();
        header->enableBatchPick(true);
        // A new job takes the ISO scope valid now, while showJob() takes the one that came with
        // the loaded job.
        registration.JobIsoScope = workflow::BatchScope(m_desk.db());
        header->showIsoScope(registration.JobIsoScope);
        m_desk.applyRights();
        registration.HasUnsavedChanges = false;
    });
}

// Without a batch number nothing is loaded and the screen stays. The rights are applied on both
// ways, since LoadJob() does it itself.
void frmSample_regisJBL::loadJobInBatchBox()
{
    if (header->batchNo())
        LoadJob(header->batchText());
    else
        m_desk.applyRights();
}

// Returns true only when the job was found and shown. A failed sample ID check or a failed query
// leaves the screen as it was, while a number that doesn't exist clears it through
// showBatchNotFound().
bool frmSample_regisJBL::LoadJob(const QString& batchNo)
{
    bool loaded = false;
    if (m_desk.checkStoredSampleIds()) {
        std::optional<RegisteredJob> job;
        if (widgets::RunAction(kErrorTitle, [&] {
                job = JobStore(m_desk.db()).load(m_desk.registration.CurrentRegisFlag, batchNo);
            })) {
            // The query itself has succeeded here, so an empty optional means "no such batch" and
            // not an error.
            if (job)
                showJob(*job);
            else
                showBatchNotFound();
            loaded = job.has_value();
        }
    }
    // Applied on every path, because showing a job or reporting a missing one switches buttons on
    // and off without regard to the user's role.
    m_desk.applyRights();
    return loaded;
}

// Replaces the whole screen by a stored job. The state is set along with the panels, so that
// LoadedBatchNo keeps the number the job was loaded under even if the user overtypes the batch box
// later.
void frmSample_regisJBL::showJob(const RegisteredJob& job)
{
    const WindowFilling filling(m_desk.filling);
    RegistrationState& registration = m_desk.registration;
    const JobHeader& stored = job.header;
    m_samples->newSampleEntry();
    registration.IsNewJob = false;
    registration.LoadedBatchNo = stored.BatchNo;
    registration.JobIsoScope = job.isoScope;
    header->showIsoScope(job.isoScope);
    header->showBatchNo(stored.BatchNo);
    header->showStoredJob(stored);
    information->showJob(stored);
    customer->showJob(stored);
    terms->showJob(stored);
    totals->showRates(stored.Vat, stored.Discount);
    registration.CurrentJobStatusText = workflow::StatusCodeToText(stored.Status);
    header->showStatus(registration.CurrentJobStatusText);

    m_desk.job.JobSamples = job.samples;
    // The backup belongs to the samples of the job shown before, so it goes when they are
    // replaced.
    m_desk.job.JobSamplesBackup.clear();
    RefreshReceiptList();
    BuildAnalystLists(m_desk.db(), m_desk.job.JobSamples);
    sampleEntry->clear();
    m_desk.job.CurrentSampleIndex.reset();
    header->enableStoredJobButtons(true);
    // Generating sample IDs is offered only while at least one sample has no number.
    sampleEntry->enableGsi(m_desk.job.HasSampleWithoutNo());
    header->enableBatchPick(false);
    registration.HasUnsavedChanges = false;
}

void frmSample_regisJBL::showBatchNotFound()
{
    header->enableStoredJobButtons(false);
    // The message comes before the clearing, so the number that wasn't found can still be read in
    // the batch box behind it.
    widgets::tell(
        {QStringLiteral("information"), QStringLiteral("Batch No. not found    "), widgets::MessageKind::Information});
    ClearJobScreen();
    // The window holds no stored job now, so it holds a new one.
    m_desk.registration.IsNewJob = true;
    m_desk.registration.HasUnsavedChanges = false;
    header->selectBatchNo();
    header->enableBatchPick(false);
}

// Turns the job on the screen into a new, unsaved one with the same samples. CopyJob() builds the
// copy aside, so an error or a refusal leaves the current job as it was; only then are the
// customers, discount and samples taken over, and the batch number and sample ID blanked.
void frmSample_regisJBL::cmd_copy_job_Click()
{
    if (m_desk.denied(RegistrationAction::CopyJob))
        return;
    std::optional<JobCopy> copy;
    if (!widgets::RunAction(kErrorTitle, [&] {
            copy = CopyJob(m_desk.db(), m_desk.job, customer->customerId(), customer->certificateCustomerId());
        }))
        return;
    if (copy->refresh.refused()) {
        ShowCatalogueRefreshWarnings(copy->refresh, QStringLiteral("job"));
        return;
    }
    {
        const WindowFilling filling(m_desk.filling);
        m_desk.registration.IsNewJob = true;
        customer->showCopiedCustomers(copy->customer, copy->certificateCustomer);
        totals->setDiscount(common::PercentText(copy->discount()));
        m_desk.job.JobSamples = copy->samples;
        RefreshReceiptList();
        sampleEntry->enableGsi(false);
        header->enableStoredJobButtons(false);
        header->clearStoredJob();
        header->showBatchNo(QString());
        sampleEntry->showSampleId(QString());
        sampleEntry->openSampleId();
        m_desk.registration.CurrentJobStatusText = QStringLiteral("Sample Entered");
        header->showStatus(m_desk.registration.CurrentJobStatusText);
    }
    widgets::tell(
        {QStringLiteral("information"), QStringLiteral("Copy  Completed    "), widgets::MessageKind::Information});
    // The copy counts as received anew: today's server date and the current staff member take the
    // place of the original's.
    widgets::RunAction(kErrorTitle, [&] {
        const WindowFilling filling(m_desk.filling);
        information->focusReceiveDate();
        const QString staff = m_desk.state.CurrentStaffName.trimmed();
        information->receiveAgain(ServerToday(), staff);
        terms->showPhysicalCheckStaff(staff);
        sampleEntry->clearFirstChemist();
        header->enableBatchPick(true);
    });
    // A copy that was accepted can still carry warnings. They follow the completion message,
    // whereas a refused copy shows them above and stops.
    ShowCatalogueRefreshWarnings(copy->refresh, QStringLiteral("job"));
    m_desk.applyRights();
    m_desk.registration.HasUnsavedChanges = true;
}

// Deletion takes two steps. CheckJobDeletion() runs before the question, so the user isn't asked
// about a job that can't go. DeleteJob() reports an outcome of its own, as the job may have
// changed while the question was open, and anything but Deleted is told as a refusal.
void frmSample_regisJBL::cmd_jbi_del_Click()
{
    if (m_desk.denied(RegistrationAction::DeleteJob))
        return;
    const std::optional<qint64> jobId = header->storedJobId();
    if (!jobId)
        return;
    // The key uses the number the job was loaded under, not the text of the batch box, which may
    // have been edited since.
    const StoredJobKey job{*jobId, m_desk.registration.CurrentRegisFlag, m_desk.registration.LoadedBatchNo};
    JobDeletionOutcome outcome = JobDeletionOutcome::Allowed;
    if (!widgets::RunAction(kErrorTitle, [&] { outcome = CheckJobDeletion(m_desk.db(), job); }))
        return;
    if (outcome != JobDeletionOutcome::Allowed) {
        tellDeletionRefused(outcome, job);
        return;
    }
    const QString question =
        QStringLiteral("Are you sure you want to delete Batch no. JB") + job.regisFlag + job.batchNo;
    if (!widgets::ask({QStringLiteral("Confirm Delete"), question, widgets::MessageKind::WarningQuestion}))
        return;
    if (!widgets::RunAction(kErrorTitle, [&] { outcome = DeleteJob(m_desk.db(), job); }))
        return;
    if (outcome != JobDeletionOutcome::Deleted) {
        tellDeletionRefused(outcome, job);
        return;
    }
    // Both lists are emptied before the new job starts, so its sample ID check no longer sees the
    // deleted samples. ClearJobScreen() would clear JobSamples too, but not the backup.
    m_desk.job.JobSamples.clear();
    m_desk.job.JobSamplesBackup.clear();
    cmd_jbi_new_Click();
}

void frmSample_regisJBL::tellDeletionRefused(JobDeletionOutcome outcome, const StoredJobKey& job)
{
    const QString title = QStringLiteral("Warning");
    switch (outcome) {
    case JobDeletionOutcome::NotLastBatch:
        widgets::tell(
            {title, QStringLiteral("You can only delete last batch number"), widgets::MessageKind::Information});
        return;
    case JobDeletionOutcome::Assigned:
        widgets::tell(
            {title, QStringLiteral("Job has assigned, cannot delete this batch"), widgets::MessageKind::Information});
        return;
    case JobDeletionOutcome::ChangedByOthers:
        widgets::WarnChangedByOthers({QStringLiteral("JB") + job.regisFlag + job.batchNo});
        return;
    // These two are no refusals and need no message. They are listed instead of a default, so that
    // a compiler can warn when an outcome is added.
    case JobDeletionOutcome::Deleted:
    case JobDeletionOutcome::Allowed:
        return;
    }
}

void frmSample_regisJBL::Command4_Click()
{
    common::AppState& state = m_desk.state;
    // Reset first, so that a number left from an earlier pick isn't taken for this one when the
    // user cancels.
    state.PickedJobBatchNo.reset();
    m_desk.windows.showModal(shell::forms::frmSample_BatchNo);
    // Copied out of the shared state, because saving the current job below writes its own batch
    // number there and clearing the screen empties it.
    const std::optional<QString> picked = state.PickedJobBatchNo;
    if (!picked || picked->trimmed().isEmpty())
        return;
    // Evaluated from left to right: a view-only role or an unchanged job is never asked. Otherwise
    // the user may leave after saving or discarding, but not when the save failed.
    const bool mayLeave = RegistrationRights::isViewOnly(state.CurrentRoleCode)
                          || !m_desk.registration.HasUnsavedChanges || askToSave() != SaveAnswer::NotSaved;
    if (mayLeave)
        LoadJob(*picked);
}

void frmSample_regisJBL::cmd_exp_lv_Click()
{
    // Any height other than 5650 grows to 5650 and hides the terms; the next click finds 5650,
    // goes back to 2760 and shows them again.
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
    // The result is the signed number of rows the line moved, and 0 when it stayed. With row 5
    // selected, a result of -1 makes the refreshed list select row 4, so the selection follows the
    // line.
    const int travelled = up ? MoveTestLineUp(m_desk.job, *source) : MoveTestLineDown(m_desk.job, *source);
    if (travelled != 0)
        markChanged();
    RefreshReceiptList(*number + travelled);
}

// The return value tells askToSave() whether the job was really stored.
bool frmSample_regisJBL::Cmd_jbi_save_Click()
{
    const std::optional<JobSaveOutcome> saved = m_saving->save();
    if (saved)
        showSavedJob(*saved);
    return saved.has_value();
}

void frmSample_regisJBL::showSavedJob(const JobSaveOutcome& outcome)
{
    RegistrationState& registration = m_desk.registration;
    m_samples->newSampleEntry();
    widgets::ShowWarning(QStringLiteral("Sample Batch No. JB") + registration.CurrentRegisFlag + outcome.batchNo
                         + QStringLiteral("  Saved Completely "));
    sampleEntry->enableGsi(true);
    registration.JobTotalAmount = 0.0;
    header->showBatchNo(outcome.batchNo);
    m_desk.state.PickedJobBatchNo = outcome.batchNo;
    registration.HasUnsavedChanges = false;
    // Reads the job back from the database under the number the save returned, so the screen shows
    // what is stored, including values set during the save.
    LoadJob(outcome.batchNo);
    // showJob() has done this already when the reload worked. It is repeated for the case that it
    // didn't, since the job is stored either way.
    registration.IsNewJob = false;
}

void frmSample_regisJBL::cmdBatchno_Click()
{
    if (m_desk.denied(RegistrationAction::PickBatchNo))
        return;
    common::AppState& state = m_desk.state;
    m_desk.registration.IsNewJob = true;
    // The hand-off must be filled before the window opens, because frmReserveBatchno copies both
    // values in its constructor.
    state.handOff.BookingRegisFlag = header->kind();
    state.handOff.ReceiptMode = m_receiptMode;
    state.PickedReservedBatchNo.reset();
    if (!m_desk.windows.showModal(shell::forms::frmReserveBatchno) || !state.PickedReservedBatchNo)
        return;
    header->showBatchNo(*state.PickedReservedBatchNo);
    sampleEntry->showSampleId(QString());
    header->focusBatchNo();
    markChanged();
}

void frmSample_regisJBL::closeWindow()
{
    // In an MDI area the frame around this widget has to be closed, or it would stay behind empty.
    // Closing the frame closes the widget too, so closeEvent() still gets its say.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

// Brings the stored status of the job being left up to date. The result of the action is ignored
// on purpose of closing: an error here doesn't keep the window open.
void frmSample_regisJBL::rollUpLeftJob()
{
    if (!header->batchNo())
        return;
    const QString batchNo = header->batchText();
    widgets::RunAction(kErrorTitle,
                       [&] { RollUpStoredJobStatus(m_desk.db(), m_desk.registration.CurrentRegisFlag, batchNo); });
}

// Decides whether the window may go. A view-only role leaves at once, with no question and no
// status update. An unchanged or discarded job has its stored status rolled up first; after a
// successful save that step isn't repeated here.
bool frmSample_regisJBL::mayClose()
{
    if (RegistrationRights::isViewOnly(m_desk.state.CurrentRoleCode))
        return true;
    if (!m_desk.registration.HasUnsavedChanges) {
        rollUpLeftJob();
        return true;
    }
    if (!m_desk.checkStoredSampleIds())
        return false;
    switch (askToSave()) {
    case SaveAnswer::Saved:
        return true;
    case SaveAnswer::Discarded:
        rollUpLeftJob();
        return true;
    // The user wanted to save but nothing was stored, so the window stays open with the changes in
    // it.
    case SaveAnswer::NotSaved:
        break;
    }
    return false;
}

// A "no" is reported as Discarded without undoing anything on the screen; the caller is expected
// to load another job or close. NotSaved means "yes" followed by a save that didn't go through.
frmSample_regisJBL::SaveAnswer frmSample_regisJBL::askToSave()
{
    const QString question =
        QStringLiteral("Do you want to save Batch No: ") + header->batchText() + QStringLiteral(" ?");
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
