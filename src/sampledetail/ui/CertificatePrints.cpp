/*
 * Runs the print, draft and status buttons of the sample detail window. A final print passes the
 * rights check and the refusal check, gets its document built and shown in a modal viewer, and is
 * logged from the viewer's callback; afterwards the print counters and the status label are read
 * again. Drafts take a shorter path that never reaches the log. The handlers share the window's
 * header and selected sample, and they test sampleShown() before they read the header.
 */
#include "sampledetail/ui/CertificatePrints.h"

#include "common/AppState.h"
#include "sampledetail/CertificateDocuments.h"
#include "sampledetail/JbiUpdate.h"
#include "sampledetail/JobCurrencyCode.h"
#include "sampledetail/JobSummaryReport.h"
#include "sampledetail/PrintLog.h"
#include "sampledetail/ui/CertificateTab.h"
#include "sampledetail/ui/SplitReportsPanel.h"
#include "sampledetail/ui/SplitSampleTab.h"
#include "sampledetail/ui/frmShowSampleDetail.h"
#include "shell/ReceiptPrint.h"
#include "shell/ReportOpening.h"
#include "widgets/MessageBoxes.h"
#include "widgets/RunAction.h"
#include "workflow/SampleStatus.h"
#include "workflow/StatusVocabulary.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace pelmora::sampledetail::ui {

namespace {

// Holds the session's PrintWithESignature at what a final print asks for while the print runs
// (the viewer reads it as it opens), and leaves it false when the print ends, whatever happened.
class ESignatureHold {
public:
    ESignatureHold(common::AppState& state, const ESignatureRule& rule) : m_state(state)
    {
        // A rule without a value leaves the session flag as it stands.
        if (rule.printWithESignature)
            m_state.PrintWithESignature = *rule.printWithESignature;
    }
    ~ESignatureHold() { m_state.PrintWithESignature = false; }
    // Not copyable: the destructor of a copy would clear the flag while the print is still
    // running.
    ESignatureHold(const ESignatureHold&) = delete;
    ESignatureHold& operator=(const ESignatureHold&) = delete;

private:
    common::AppState& m_state;
};

// What the JBI update says when it finished approved lines but not the sample shown: lines in other
// statuses are left as they were.
QString partlyFinishedText(const QString& sampleNo, const JbiUpdateOutcome& outcome)
{
    if (outcome.sampleOpenStatuses.isEmpty())
        return QStringLiteral(
                   " The approved lines of this job were finished (%1); Sample ID %2 has no line that is not cancelled")
            .arg(outcome.lines)
            .arg(sampleNo);
    QStringList words;
    for (const QString& status : outcome.sampleOpenStatuses)
        words << workflow::StatusCodeToText(status);
    // The two-string arg() fills %2 and %3 in one pass, so a percent sign in the sample ID is not
    // taken for a placeholder.
    return QStringLiteral(
               " Only the approved lines were finished (%1 of this job); Sample ID %2 is not finished, it still has lines in %3")
        .arg(outcome.lines)
        .arg(sampleNo, words.join(QStringLiteral(", ")));
}

} // namespace

// The window is the QObject parent and so deletes this object. Its certificate tab, split sample
// tab and their buttons have to exist by now, because they are connected here.
CertificatePrints::CertificatePrints(frmShowSampleDetail& window, common::AppState& state)
    : QObject(&window), m_window(window), m_state(state), m_tab(window.certificateTab)
{
    for (const CertificateKindInfo& info : certificateKinds()) {
        // Print types count from 1 and the button arrays from 0, so print type 3 uses row 2 in all
        // four arrays. The lambdas copy the kind instead of holding on to the loop variable.
        const int row = info.printType - 1;
        connect(m_tab->printButtons[row], &QPushButton::clicked, this,
                [this, kind = info.kind] { printCertificate(kind); });
        connect(m_tab->draftButtons[row], &QPushButton::clicked, this,
                [this, kind = info.kind] { draftCertificate(kind); });
        connect(window.splitSampleTab->subCertificates[row], &QPushButton::clicked, this,
                [this, kind = info.kind] { printSubCertificate(kind); });
        connect(window.splitSampleTab->splitDrafts[row], &QAction::triggered, this,
                [this, kind = info.kind] { draftSplitReport(kind); });
    }
    // clicked, unlike toggled, is not emitted when code changes the tick, so Check3_Click()
    // answers the user alone.
    connect(m_tab->Check3, &QCheckBox::clicked, this, &CertificatePrints::Check3_Click);
    connect(m_tab->cmd_printFSI, &QPushButton::clicked, this, &CertificatePrints::cmd_printFSI_Click);
    connect(m_tab->cmd_udpate_JBI, &QPushButton::clicked, this, &CertificatePrints::cmd_udpate_JBI_Click);
    connect(m_tab->cmd_ros, &QPushButton::clicked, this, &CertificatePrints::cmd_ros_Click);
    connect(m_tab->lbl_job_summary, &QPushButton::clicked, this, &CertificatePrints::lbl_job_summary_Click);
}

// Guards the m_window.header()-> reads in the other methods, which have no value to read while no
// sample is shown.
bool CertificatePrints::sampleShown() const
{
    return m_window.header().has_value();
}

SampleDetailUser CertificatePrints::user() const
{
    return {m_state.CurrentStaffId, m_state.CurrentRoleCode};
}

void CertificatePrints::ShowPrintCounts()
{
    if (!sampleShown())
        return;
    const PrintCounts counts =
        PrintLog(m_state.db(), user()).counts(m_window.header()->jobId, m_window.subject().SelectedSampleNo);
    // Counter i shows kind i, so the labels and byKind have to keep the same order.
    for (size_t i = 0; i < counts.byKind.size(); ++i)
        m_tab->counters[i]->setText(QString::number(counts.byKind[i]));
}

void CertificatePrints::showSampleStatus()
{
    m_tab->Label14->setText(workflow::SampleStatusText(m_state.db(), m_window.subject().SelectedSampleNo));
}

// Logs a print against the whole sample and returns true only when the log reports Finished. Any
// other result is explained to the user here, so callers add no message of their own. After a
// success the window is told that statuses changed, and the print options are read again.
bool CertificatePrints::logPrint(int printType)
{
    const FinishResult result =
        PrintLog(m_state.db(), user())
            .logCertificatePrint(printType, m_window.header()->jobId, m_window.subject().SelectedSampleNo);
    if (result != FinishResult::Finished) {
        explainRefusal(result);
        return false;
    }
    m_window.noteStatusesChanged();
    m_window.RefreshPrintOptions();
    return true;
}

bool CertificatePrints::mayLogPrint(int printType)
{
    // Asks only whether the log would refuse. Things can change while the preview is open, so
    // logPrint() still handles a refusal later.
    const std::optional<FinishResult> refusal =
        PrintLog(m_state.db(), user())
            .refusal(printType, m_window.header()->jobId, m_window.subject().SelectedSampleNo);
    if (refusal)
        explainRefusal(*refusal);
    return !refusal;
}

void CertificatePrints::explainRefusal(FinishResult result)
{
    const QString& sampleNo = m_window.subject().SelectedSampleNo;
    switch (result) {
    case FinishResult::WorkOpen:
        widgets::ShowWarning(
            QStringLiteral("Sample ID %1 still has analyses in work, it is not finished").arg(sampleNo));
        break;
    case FinishResult::Gone:
        widgets::WarnChangedByOthers({sampleNo});
        break;
    // Returns without a message or a refresh. The two cases above go on to refresh the print
    // options, since what the window offers no longer fits the sample.
    case FinishResult::NotAllowed:
    case FinishResult::Finished:
        return;
    }
    m_window.RefreshPrintOptions();
}

void CertificatePrints::printCertificate(CertificateKind kind)
{
    if (!sampleShown())
        return;
    printFinal(kind, CertificateScope::WholeSample, m_window.subject().SelectedSampleNo, m_tab->chk_eSig->isChecked());
}

void CertificatePrints::draftCertificate(CertificateKind kind)
{
    if (!sampleShown())
        return;
    showDraft(kind, CertificateScope::WholeSample, m_window.subject().SelectedSampleNo);
}

void CertificatePrints::printSubCertificate(CertificateKind kind)
{
    if (!sampleShown() || SampleDetailRights().denies(m_state.CurrentRoleCode, SampleDetailAction::SubCertificatePrint))
        return;
    const std::optional<QString> reportNo = m_window.splitReports->shownReport();
    // A final print explains why nothing happens; draftSplitReport() stays silent in the same
    // situation.
    if (!reportNo) {
        widgets::ShowWarning(QStringLiteral("Please choose a saved split report with analyses to print"));
        return;
    }
    printFinal(kind, CertificateScope::SplitReport, *reportNo, m_window.splitSampleTab->chk_eSigSplit->isChecked());
}

void CertificatePrints::draftSplitReport(CertificateKind kind)
{
    if (!sampleShown())
        return;
    if (const std::optional<QString> reportNo = m_window.splitReports->shownReport())
        showDraft(kind, CertificateScope::SplitReport, *reportNo);
}

void CertificatePrints::printFinal(CertificateKind kind, CertificateScope scope, const QString& subject,
                                   bool eSignature)
{
    if (SampleDetailRights().denies(m_state.CurrentRoleCode, SampleDetailAction::FinalPrint))
        return;
    const CertificateKindInfo& info = certificateKindInfo(kind);
    // Ticking Check3 takes the print out of the log: neither the refusal check nor logPrint()
    // runs.
    const bool logged = !m_tab->Check3->isChecked();
    CertificateRequest request;
    request.kind = kind;
    request.scope = scope;
    request.subject = subject;
    request.print = CertificatePrint::Final;
    request.eSignature = eSignature;
    // Created after the request is filled in, because the rule is derived from it. It needs a
    // name: an unnamed temporary would be gone at once and the flag cleared before the viewer
    // opens.
    const ESignatureHold eSignatureHold(m_state, request.eSignatureRule());

    widgets::RunAction(m_window.errorTitle(), [&] {
        // A print that would be refused shows no preview; the log itself waits for the print or
        // export. It names the sample, also for the print of one of its split reports.
        if (logged && !mayLogPrint(info.printType))
            return;
        const QList<reporting::BatchDocument> documents = CertificateDocuments(m_state.db()).documents(request);
        if (documents.isEmpty())
            return;
        // An unlogged print answers true without calling logPrint(); a logged one passes on
        // whether the log accepted it. The lambda captures by reference, so it must not be called
        // after this method has returned.
        shell::ShowReport(m_state, documents.front(), shell::ReportDestination::ModalViewer, info.finalCaption,
                          [&] { return !logged || logPrint(info.printType); });
    });
    // A separate action, so the counters and status are also read again when the first one
    // returned early on a refusal or an empty document list.
    widgets::RunAction(m_window.errorTitle(), [&] {
        ShowPrintCounts();
        showSampleStatus();
    });
}

void CertificatePrints::showDraft(CertificateKind kind, CertificateScope scope, const QString& subject)
{
    CertificateRequest request;
    request.kind = kind;
    request.scope = scope;
    request.subject = subject;
    // The third character of the job number is the flag: "JBI123" gives "I".
    request.jobKind = jobKindFromFlag(m_window.header()->jobNo.mid(2, 1));
    request.print = CertificatePrint::Draft;
    widgets::RunAction(m_window.errorTitle(), [&] {
        const QList<reporting::BatchDocument> documents = CertificateDocuments(m_state.db()).documents(request);
        if (!documents.isEmpty())
            shell::ShowReport(m_state, documents.front(), shell::ReportDestination::ModalViewer,
                              certificateKindInfo(kind).draftCaption);
    });
}

void CertificatePrints::Check3_Click(bool ticked)
{
    // The same tick that switches these buttons on makes printFinal() skip the log.
    m_window.setCertificatePrintsEnabled(ticked);
}

void CertificatePrints::cmd_printFSI_Click()
{
    if (!sampleShown() || SampleDetailRights().denies(m_state.CurrentRoleCode, SampleDetailAction::StatusUpdate))
        return;
    widgets::RunAction(m_window.errorTitle(), [&] {
        // Finishes the sample through the same log call as a certificate print, but with no
        // document. A refusal has already been explained by logPrint(), so there is no else
        // branch.
        if (logPrint(kFinishWithoutCertificate))
            widgets::ShowInformation(QStringLiteral("Sample status is finished"));
    });
    widgets::RunAction(m_window.errorTitle(), [&] { showSampleStatus(); });
}

void CertificatePrints::cmd_udpate_JBI_Click()
{
    if (!sampleShown() || SampleDetailRights().denies(m_state.CurrentRoleCode, SampleDetailAction::StatusUpdate))
        return;
    using Result = JbiUpdateOutcome::Result;
    widgets::RunAction(m_window.errorTitle(), [&] {
        const QString& sampleNo = m_window.subject().SelectedSampleNo;
        // Works on the whole job, while sampleFinished speaks of the sample shown. The job's
        // approved lines can therefore be finished while this sample stays open, which
        // partlyFinishedText() explains.
        const JbiUpdateOutcome outcome =
            JbiUpdate(m_state.db(), user()).finishApprovedLines(m_window.header()->jobId, sampleNo);
        switch (outcome.result) {
        case Result::Finished:
            m_window.noteStatusesChanged();
            widgets::ShowInformation(outcome.sampleFinished ? QStringLiteral(" Sample status is finished")
                                                            : partlyFinishedText(sampleNo, outcome));
            break;
        case Result::NothingApproved:
            widgets::ShowInformation(QStringLiteral(" No line of this job is approved, nothing is finished"));
            break;
        case Result::Gone:
            // Names the job, not the sample, because the update was asked for the job.
            widgets::WarnChangedByOthers({m_window.header()->jobNo});
            break;
        case Result::NotAllowed:
            // Leaves before the refresh below; the other three results go through it, even when
            // nothing was finished.
            return;
        }
        m_window.RefreshPrintOptions();
        showSampleStatus();
    });
}

void CertificatePrints::cmd_ros_Click()
{
    if (!sampleShown())
        return;
    widgets::RunAction(m_window.errorTitle(), [&] {
        // The signature box is handed over as an argument, without an ESignatureHold, and the
        // currency code is looked up from the job.
        shell::ReceiptPrint::ShowReceipt(
            m_state, m_window.subject().SelectedSampleNo, JobCurrencyCode(m_state.db(), m_window.header()->jobId),
            m_tab->chk_eSig->isChecked(), shell::ReportDestination::ModalViewer, QStringLiteral("Receipt Of Sample"));
    });
}

void CertificatePrints::lbl_job_summary_Click()
{
    if (!sampleShown() || SampleDetailRights().denies(m_state.CurrentRoleCode, SampleDetailAction::JobSummary))
        return;
    widgets::RunAction(m_window.errorTitle(), [&] {
        // The summary document is requested by sample ID, although its caption speaks of the job.
        shell::ShowReport(m_state, JobSummaryDocument(m_window.subject().SelectedSampleNo),
                          shell::ReportDestination::ModalViewer, QStringLiteral("Job Summary"));
    });
}

} // namespace pelmora::sampledetail::ui
