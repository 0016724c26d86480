/*
 * Runs the detail window of one sample: it builds three tabs, loads the sample and decides what
 * the role and the sample's state allow. The constructor disables the actions, then Form_Load
 * calls load, which reads m_header and hands over to the panels for prints and split reports.
 * m_header is the sign that a sample is loaded; without it the actions stay off. The print states
 * are gathered in m_printButtons and reach the controls through applyPrintButtons, whereas role
 * rights mostly act on visibility, so the two do not overwrite each other.
 */
#include "sampledetail/ui/frmShowSampleDetail.h"

#include "common/StoredFlags.h"
#include "sampledetail/JobDetailLoader.h"
#include "sampledetail/SampleDetailRights.h"
#include "sampledetail/SampleExpiryDate.h"
#include "sampledetail/SampleNote.h"
#include "sampledetail/SamplePrintability.h"
#include "sampledetail/ui/CertificatePrints.h"
#include "sampledetail/ui/CertificateTab.h"
#include "sampledetail/ui/JobDetailList.h"
#include "sampledetail/ui/ReplacePanel.h"
#include "sampledetail/ui/ReplaceTab.h"
#include "sampledetail/ui/SplitReportsPanel.h"
#include "sampledetail/ui/SplitSampleTab.h"
#include "shell/WindowRegistry.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"
#include "workflow/SampleStatus.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelmora::sampledetail::ui {

namespace {

using widgets::named;

// These follow the order of the addTab calls in the constructor. A hidden tab keeps its index, so
// they hold whichever tabs are visible. SplitReportsPanel.cpp has its own copy of the split tab's
// index.
constexpr int kCertificateTab = 0;
constexpr int kSplitSampleTab = 1;
constexpr int kReplaceTab = 2;

} // namespace

frmShowSampleDetail::frmShowSampleDetail(shell::WindowContext& context)
    : m_state(context.state), m_subject(context.handOff)
{
    // Split-only is asked for one opening: this one.
    m_state.handOff.SampleDetailSplitOnly = false;
    setWindowTitle(QStringLiteral(" "));

    lblSampleID = named(new QLabel(QStringLiteral("xx"), this), "lblSampleID");
    lbl_batch_no = named(new QLabel(QStringLiteral("xx"), this), "lbl_batch_no");
    lblreport_no = named(new QLabel(QStringLiteral("xx"), this), "lblreport_no");
    Command1 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command1");
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    certificateTab = named(new CertificateTab(SSTab1), "CertificateTab");
    splitSampleTab = named(new SplitSampleTab(SSTab1), "SplitSampleTab");
    replaceTab = named(new ReplaceTab(SSTab1), "ReplaceTab");
    SSTab1->addTab(certificateTab, QStringLiteral("Certificate"));
    SSTab1->addTab(splitSampleTab, QStringLiteral("Split Sample"));
    SSTab1->addTab(replaceTab, QStringLiteral("Replace"));
    // The panels come after the tabs, since SplitReportsPanel takes splitSampleTab from the window
    // in its constructor, and before Form_Load, which calls them.
    splitReports = new SplitReportsPanel(*this, m_state);
    certificatePrints = new CertificatePrints(*this, m_state);
    replacePanel = new ReplacePanel(replaceTab, m_state, this);
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kReplaceTab)
            replacePanel->enterTab();
    });
    connect(certificateTab->cmd_sam_note, &QPushButton::clicked, this, &frmShowSampleDetail::cmd_sam_note_Click);

    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("Sample ID : "), this));
    header->addWidget(lblSampleID);
    header->addSpacing(24);
    header->addWidget(new QLabel(QStringLiteral("Batch No. :"), this));
    header->addWidget(lbl_batch_no);
    header->addSpacing(24);
    header->addWidget(new QLabel(QStringLiteral("Report No : "), this));
    header->addWidget(lblreport_no);
    header->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(SSTab1, 1);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    resize(1000, 720);

    // The starting state if load finds no sample: it returns early and nothing is switched on.
    setSampleActionsEnabled(false);
    Form_Load();
    // This must follow Form_Load, because load may show the Replace tab by role and makes the
    // Certificate tab current; done earlier, the hiding would be undone.
    if (m_subject.SampleDetailSplitOnly) {
        SSTab1->setTabVisible(kCertificateTab, false);
        SSTab1->setTabVisible(kReplaceTab, false);
        SSTab1->setCurrentIndex(kSplitSampleTab);
    }
}

void frmShowSampleDetail::Form_Load()
{
    // Both tabs stay hidden until applyTabAndPrintRights finds the right to them, so a failed or
    // empty load does not reveal them.
    SSTab1->setTabVisible(kSplitSampleTab, false);
    SSTab1->setTabVisible(kReplaceTab, false);
    // An error may strike after load has set m_header and enabled the buttons. Both are taken
    // back, so that a half-loaded sample cannot be acted on.
    if (!widgets::RunAction(errorTitle(), [&] { load(); })) {
        m_header.reset();
        setSampleActionsEnabled(false);
    }
}

// Loads in dependent steps. The header comes first, because its jobId is the key for the later
// reads. RefreshPrintOptions must run before OpeningPrintButtons, which takes the states it
// produced and adjusts them to the job kind and status text.
void frmShowSampleDetail::load()
{
    m_header = ReadSampleHeader(m_state.db(), m_subject.SelectedSampleRegisId, m_subject.SelectedSampleNo);
    if (!m_header)
        return;
    showHeader();
    setSampleActionsEnabled(true);
    RefreshPrintOptions();
    certificatePrints->ShowPrintCounts();
    ApplyPrintRoleRights();

    const QString statusText = workflow::SampleStatusText(m_state.db(), m_subject.SelectedSampleNo);
    // Any flag other than Jbi counts as kind L.
    const JobKind kind = m_header->regisFlag == common::regisFlag::Jbi ? JobKind::I : JobKind::L;
    m_printButtons = OpeningPrintButtons(m_printButtons, kind, mayUpdateStatus(), statusText);
    applyPrintButtons();
    applyTabAndPrintRights();
    // Fills the lists without selecting a number, so the first one is selected separately below.
    splitReports->ListUnsplitItems();
    if (splitSampleTab->Listno->count() > 0)
        splitSampleTab->Listno->setCurrentRow(0); // shows it (Listno_Click)

    certificateTab->Label14->setText(statusText);
    certificateTab->Label15->setText(SampleExpiryDate(m_state.db(), m_header->jobId, m_subject.SelectedSampleNo));
    certificateTab->Label19->setText(lblSampleID->text());
    SSTab1->setCurrentIndex(kCertificateTab);
    // Compares the displayed status text exactly, so a change of that wording would leave Check3
    // disabled.
    certificateTab->Check3->setEnabled(statusText == QLatin1String("Expired"));
}

void frmShowSampleDetail::cmd_sam_note_Click()
{
    if (!m_header)
        return;
    widgets::RunAction(errorTitle(), [&] {
        const QString revision = certificateTab->txt_revise->text().trimmed();
        const qint64 lines = SaveSampleNote(m_state.db(), m_header->jobId, m_subject.SelectedSampleNo,
                                            certificateTab->txt_sample_note->toPlainText(), revision);
        // Zero lines written means that the sample's rows were no longer there to update. The user
        // is warned and the report number on screen stays as it was.
        if (lines == 0) {
            widgets::WarnChangedByOthers({m_subject.SelectedSampleNo});
            return;
        }
        lblreport_no->setText(lblSampleID->text().trimmed() + revision);
        widgets::tell({QStringLiteral("result"), QStringLiteral("Save complete "), widgets::MessageKind::Information});
    });
}

QString frmShowSampleDetail::errorTitle()
{
    return QStringLiteral("Sample Detail");
}

// Cancel, Escape and the title bar's close button all end here. Once statuses have changed, the
// dialog closes as accepted, so the opener can tell from the result that its data is out of date.
void frmShowSampleDetail::reject()
{
    if (m_statusesChanged)
        accept();
    else
        QDialog::reject();
}

void frmShowSampleDetail::showHeader()
{
    lblSampleID->setText(m_subject.SelectedSampleNo);
    lbl_batch_no->setText(m_header->jobNo);
    lblreport_no->setText(m_subject.SelectedSampleNo + QLatin1Char(' ') + m_header->reportNo);
    certificateTab->txt_revise->setText(m_header->reportNo);
}

// Works out the print states anew from the database, starting from the current ones, and reloads
// the detail list. It does nothing without a header, so it may be called before a sample is
// loaded.
void frmShowSampleDetail::RefreshPrintOptions()
{
    if (!m_header)
        return;
    const std::optional<Printability> printability =
        SamplePrintability(m_state.db()).of(m_header->jobId, m_subject.SelectedSampleNo);
    // A job that is gone prints nothing.
    m_printButtons =
        printability ? RefreshedPrintButtons(m_printButtons, *printability, mayUpdateStatus()) : PrintButtonStates{};
    applyPrintButtons();
    LoadJobDetail();
}

// Needs a loaded header, since m_header is dereferenced unchecked; load and RefreshPrintOptions
// both test it first.
void frmShowSampleDetail::LoadJobDetail()
{
    certificateTab->LVJobDetail->clear();
    m_detailSamples = JobDetailLoader(m_state.db()).load(m_header->jobId, m_subject.SelectedSampleNo);
    certificateTab->LVJobDetail->showSample(m_detailSamples);
    // Without detail lines the note field is left alone, so its present text stays.
    if (m_detailSamples && !m_detailSamples->Lines.isEmpty())
        certificateTab->txt_sample_note->setPlainText(m_detailSamples->Note);
}

// A role without the final print right sees the drafts in place of the print buttons, their
// counters and their labels. Index i addresses the same certificate kind in the four arrays.
// Nothing here restores the print buttons, as the role is expected to hold while the window is
// open.
void frmShowSampleDetail::ApplyPrintRoleRights()
{
    if (SampleDetailRights().allows(m_state.CurrentRoleCode, SampleDetailAction::FinalPrint))
        return;
    for (int i = 0; i < 4; ++i) {
        certificateTab->draftButtons[i]->setVisible(true);
        certificateTab->printButtons[i]->setVisible(false);
        certificateTab->counters[i]->setVisible(false);
        certificateTab->timesLabels[i]->setVisible(false);
    }
}

void frmShowSampleDetail::applyTabAndPrintRights()
{
    const auto& rights = SampleDetailRights();
    const common::Role role = m_state.CurrentRoleCode;
    // This only shows the tabs and never hides them; it builds on Form_Load having hidden both
    // beforehand.
    if (rights.allows(role, SampleDetailAction::SplitAndReplaceTabs)) {
        SSTab1->setTabVisible(kSplitSampleTab, true);
        SSTab1->setTabVisible(kReplaceTab, true);
    }
    const bool jobSummary = rights.allows(role, SampleDetailAction::JobSummary);
    certificateTab->lbl_job_summary->setVisible(jobSummary);
    certificateTab->Label6->setVisible(jobSummary);
    const bool subCertificates = rights.allows(role, SampleDetailAction::SubCertificatePrint);
    // Sets visibility by role, while applyPrintButtons sets whether the same buttons are enabled;
    // a sub-certificate can be printed only when both agree.
    for (QPushButton* button : splitSampleTab->subCertificates)
        button->setVisible(subCertificates);
}

bool frmShowSampleDetail::mayUpdateStatus() const
{
    return SampleDetailRights().allows(m_state.CurrentRoleCode, SampleDetailAction::StatusUpdate);
}

// Copies m_printButtons to the controls. One flag governs the whole-sample prints and the
// sub-certificates alike, so they are enabled and disabled together.
void frmShowSampleDetail::applyPrintButtons()
{
    for (QPushButton* button : certificateTab->printButtons)
        button->setEnabled(m_printButtons.certificatePrints);
    for (QPushButton* button : splitSampleTab->subCertificates)
        button->setEnabled(m_printButtons.certificatePrints);
    certificateTab->cmd_udpate_JBI->setEnabled(m_printButtons.jbiUpdate);
    certificateTab->cmd_printFSI->setEnabled(m_printButtons.fsiUpdate);
}

void frmShowSampleDetail::setCertificatePrintsEnabled(bool enabled)
{
    // The flag is stored and not just applied to the buttons, because the next applyPrintButtons
    // would otherwise bring back the old state.
    m_printButtons.certificatePrints = enabled;
    applyPrintButtons();
}

// Switching off also resets the print states. Switching on leaves them as they are, so the print
// buttons do not light up until RefreshPrintOptions has worked them out.
void frmShowSampleDetail::setSampleActionsEnabled(bool enabled)
{
    if (!enabled)
        m_printButtons = {};
    applyPrintButtons();
    for (QPushButton* button : certificateTab->draftButtons)
        button->setEnabled(enabled);
    certificateTab->cmd_ros->setEnabled(enabled);
    certificateTab->lbl_job_summary->setEnabled(enabled);
    certificateTab->cmd_sam_note->setEnabled(enabled);
    // Check3 is only switched off here. Enabling it is left to load, which does so for an expired
    // sample.
    if (!enabled)
        certificateTab->Check3->setEnabled(false);
}

} // namespace pelmora::sampledetail::ui
