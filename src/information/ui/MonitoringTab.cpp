/*
 * Turns the criteria of the panel into a list of samples and passes the picked row on to other
 * windows. A search goes from MonitoringPanel through buildCriteria() to a MonitoringBuild, whose
 * selection feeds a MonitoringSearch that the pager shows through the model. The build of the last
 * search that succeeded stays in m_lastBuild, so that printing follows the list and not later
 * edits of the panel. Clicks on rows write to m_state.handOff, which must be filled before another
 * window opens, and also fill the invoice strip. load() has to follow construction: it joins the
 * model to the view and applies the role's rights.
 */
#include "information/ui/MonitoringTab.h"

#include "common/AppState.h"
#include "common/StoredFlags.h"
#include "db/Database.h"
#include "db/Query.h"
#include "information/InformationRights.h"
#include "information/InvoiceNumbers.h"
#include "information/MonitoringSearch.h"
#include "information/ui/MonitoringList.h"
#include "information/ui/MonitoringPanel.h"
#include "reporting/ReportBatch.h"
#include "shell/FormNames.h"
#include "shell/MainWindowPlacement.h"
#include "shell/ReportOpening.h"
#include "shell/WindowRegistry.h"
#include "widgets/BusyCursor.h"
#include "widgets/ListPager.h"
#include "widgets/ListViewSorter.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/ProgramFont.h"
#include "widgets/Prompter.h"
#include "widgets/QueryTableModel.h"
#include "widgets/RunAction.h"
#include "workflow/StatusVocabulary.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelmora::information::ui {

namespace {

const QString kTitle = QStringLiteral("Information");

QPushButton* pictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture, const char* tip)
{
    auto* button = widgets::named(new QPushButton(parent->style()->standardIcon(picture), QString(), parent), name);
    button->setToolTip(QString::fromLatin1(tip));
    // Enter in the panel's boxes asks for a search; in a dialog, an auto-default button could take
    // that key for itself.
    button->setAutoDefault(false);
    return button;
}

} // namespace

MonitoringTab::MonitoringTab(common::AppState& state, shell::WindowRegistry& windows, QMenu* popup, QWidget* parent)
    : QWidget(parent), m_state(state), m_windows(windows), m_popup(popup)
{
    buildControls();
}

void MonitoringTab::buildControls()
{
    panel = new MonitoringPanel(m_state.db(), this);
    cmd_monitoring = pictureButton(this, "cmd_monitoring", QStyle::SP_FileDialogContentsView, "Search");
    Command1 = pictureButton(this, "Command1", QStyle::SP_DialogResetButton, "Clear");
    Command3 = pictureButton(this, "Command3", QStyle::SP_FileDialogDetailedView, "View Job");
    Command7 = pictureButton(this, "Command7", QStyle::SP_ArrowRight, "Go to Application");
    cmd_view_pdf = pictureButton(this, "cmd_view_pdf", QStyle::SP_FileIcon, "View PDF File");
    // Stays hidden until load() has asked InformationRights about the current role.
    Command7->hide();
    // Never placed in the layout or shown here: the box only holds the criteria text of the last
    // build that buildCriteria() completed.
    txt_period = widgets::named(new QLineEdit(this), "txt_period");
    txt_period->setReadOnly(true);
    txt_period->hide();

    LV_monitoring = widgets::named(new QTreeView(this), "LV_monitoring");
    LV_monitoring->setRootIsDecorated(false);
    LV_monitoring->setAllColumnsShowFocus(true);
    LV_monitoring->setUniformRowHeights(true);
    LV_monitoring->setContextMenuPolicy(Qt::CustomContextMenu);
    m_model = new widgets::QueryTableModel(MonitoringColumns(), this);
    // The field behind idAt(), which LV_monitoring_Click() hands over as SelectedSampleRegisId.
    m_model->setIdField(QStringLiteral("id"));
    m_pager = new widgets::ListPager(*m_model, QStringLiteral("monitoring"), kTitle);
    // The total arrives by signal and not as a result of the search, so the label can be filled
    // after the rows are already on screen.
    connect(m_pager, &widgets::ListPager::counted, this, &MonitoringTab::showCount);
    m_sorter = new widgets::ListViewSorter(this);
    lblcount_sample = widgets::named(new QLabel(this), "lblcount_sample");

    auto* buttons = new QHBoxLayout;
    for (QWidget* button : QList<QWidget*>{cmd_monitoring, Command1, Command3, cmd_view_pdf, Command7})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(new QLabel(QStringLiteral("Total :"), this));
    buttons->addWidget(lblcount_sample);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    layout->addWidget(LV_monitoring, 1);
    // Has to come before the connections below, because buildInvoiceStrip() creates cmdaddinvoice.
    layout->addWidget(buildInvoiceStrip());

    connect(panel, &MonitoringPanel::searchRequested, this, &MonitoringTab::cmd_monitoring_Click);
    connect(cmd_monitoring, &QPushButton::clicked, this, &MonitoringTab::cmd_monitoring_Click);
    connect(Command1, &QPushButton::clicked, this, &MonitoringTab::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &MonitoringTab::Command3_Click);
    connect(Command7, &QPushButton::clicked, this, &MonitoringTab::Command7_Click);
    connect(cmd_view_pdf, &QPushButton::clicked, this, &MonitoringTab::cmd_view_pdf_Click);
    connect(cmdaddinvoice, &QPushButton::clicked, this, &MonitoringTab::cmdaddinvoice_Click);
    connect(LV_monitoring, &QTreeView::clicked, this, &MonitoringTab::LV_monitoring_Click);
    connect(LV_monitoring, &QTreeView::doubleClicked, this, &MonitoringTab::LV_monitoring_DblClick);
    connect(LV_monitoring, &QTreeView::customContextMenuRequested, this, &MonitoringTab::LV_monitoring_RightClick);
}

QWidget* MonitoringTab::buildInvoiceStrip()
{
    Picture4 = widgets::named(new QWidget(this), "Picture4");
    optjbl = widgets::named(new QRadioButton(QStringLiteral("JBL"), Picture4), "optjbl");
    optjbi = widgets::named(new QRadioButton(QStringLiteral("JBI"), Picture4), "optjbi");
    optjbl->setChecked(true);
    auto* kinds = new QButtonGroup(Picture4);
    kinds->addButton(optjbl);
    kinds->addButton(optjbi);
    mskbatch_no_inv = widgets::named(new QLineEdit(Picture4), "mskbatch_no_inv");
    // emptyInvoiceStrip() must clear the box with this same mask.
    widgets::SetUpMaskedBox(mskbatch_no_inv, widgets::kBatchNoMask);
    txtInvoice = widgets::named(new QLineEdit(Picture4), "txtInvoice");
    cmdaddinvoice = widgets::named(new QPushButton(QStringLiteral("Add Invoice No."), Picture4), "cmdaddinvoice");
    cmdaddinvoice->setAutoDefault(false);
    auto* strip = new QHBoxLayout(Picture4);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(optjbl);
    strip->addWidget(optjbi);
    strip->addWidget(new QLabel(QStringLiteral("Batch No :"), Picture4));
    strip->addWidget(mskbatch_no_inv);
    strip->addWidget(new QLabel(QStringLiteral("Invoice No :"), Picture4));
    strip->addWidget(txtInvoice, 1);
    strip->addWidget(cmdaddinvoice);
    return Picture4;
}

void MonitoringTab::load()
{
    panel->load();
    Command7->setVisible(InformationRights().allows(m_state.CurrentRoleCode, InformationAction::GoToApplication));
    LV_monitoring->setFont(widgets::formFont());
    m_model->showIn(LV_monitoring, *m_sorter);
}

// Gives nothing in two cases: the panel refused a date, or building the criteria failed inside
// RunAction. Both leave txt_period with the text of the build before.
std::optional<MonitoringBuild> MonitoringTab::buildCriteria()
{
    const std::optional<MonitoringCriteria> criteria = panel->readCriteria();
    if (!criteria)
        return std::nullopt;
    std::optional<MonitoringBuild> build;
    widgets::RunAction(kTitle, [&] { build = BuildMonitoringCriteria(m_state.db(), *criteria); });
    if (build)
        txt_period->setText(build->criteriaText);
    return build;
}

// Serves the search button, Enter in the panel, and the refresh after an invoice or a closed
// detail window. It reads the panel afresh each time, so a refresh uses the criteria as they stand
// now, not those of the list on screen.
void MonitoringTab::cmd_monitoring_Click()
{
    cmd_monitoring->setEnabled(false);
    // The guard enables the button again on every way out, including a refused date or a failed
    // search.
    const auto enableAgain = qScopeGuard([this] { cmd_monitoring->setEnabled(true); });
    if (const std::optional<MonitoringBuild> build = buildCriteria()) {
        // Only a search that the list really shows replaces m_lastBuild; after a failure,
        // Command3_Click() still prints what is on screen.
        if (RunMonitoringSearch(*build))
            m_lastBuild = build;
    }
    // Runs even when no search took place, so a caller that needs the batch or invoice text must
    // read it beforehand.
    emptyInvoiceStrip();
}

bool MonitoringTab::RunMonitoringSearch(const MonitoringBuild& build)
{
    widgets::BusyCursor busy;
    std::shared_ptr<MonitoringSearch> search;
    if (!widgets::RunAction(kTitle,
                            [&] { search = std::make_shared<MonitoringSearch>(m_state.db(), build.selection); }))
        return false;
    // The search is shared with the pager, which can go on using it after this method returns.
    m_pager->search(search);
    // The first page, newest received first; the count follows the first screen. A search that
    // failed or was cancelled has said so, and the list shows the search before.
    m_sorter->SortBy(ReceivedColumn, Qt::DescendingOrder);
    // Compares by identity: true only if the pager now shows this very search and has not stayed
    // with the one before.
    if (!m_pager->shows(search.get()))
        return false;
    // While count() has nothing to give, the label is blanked, so that the total of the search
    // before does not stand beside the new rows; showCount() fills it later.
    if (!m_pager->count())
        lblcount_sample->clear();
    // An empty result is still a success: the message appears, true is returned, and the caller
    // keeps the build for printing.
    if (m_model->totalRows() == 0)
        widgets::tell(
            {QStringLiteral("Result"), QStringLiteral(" Search not found "), widgets::MessageKind::Information});
    return true;
}

// Groups the digits the English way whatever the system locale: 12345 becomes "12,345".
void MonitoringTab::showCount(qint64 samples)
{
    lblcount_sample->setText(samples == 0 ? QStringLiteral("0") : QLocale(QLocale::English).toString(samples));
}

void MonitoringTab::emptyInvoiceStrip()
{
    widgets::ClearMaskedBox(mskbatch_no_inv, widgets::kBatchNoMask);
    txtInvoice->clear();
}

// Resets the panel only. The list, its total and m_lastBuild stay, so Command3_Click() still
// prints the last search.
void MonitoringTab::Command1_Click()
{
    panel->clear();
}

int MonitoringTab::selectedRow() const
{
    return m_model->rowOf(LV_monitoring->currentIndex());
}

// A field without a value comes back as an empty string, which is what the callers test for.
QString MonitoringTab::cellOf(int row, const QString& field) const
{
    return m_model->valueAt(row, field).toString();
}

// Copies the current row into the hand-off and prepares the invoice strip for its batch. Any
// regis_flag other than Jbl selects JBI. Without a current row, the hand-off and the strip keep
// what they held.
void MonitoringTab::LV_monitoring_Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    common::WindowHandOff& handOff = m_state.handOff;
    handOff.SelectedSampleRegisId = m_model->idAt(row);
    handOff.SelectedSampleNo = cellOf(row, QStringLiteral("sample_no"));
    handOff.SelectedJobNo = cellOf(row, QStringLiteral("job_no"));
    mskbatch_no_inv->setText(cellOf(row, QStringLiteral("batch_no")));
    txtInvoice->setText(cellOf(row, QStringLiteral("inv_no")));
    (cellOf(row, QStringLiteral("regis_flag")) == common::regisFlag::Jbl ? optjbl : optjbi)->setChecked(true);
}

void MonitoringTab::LV_monitoring_DblClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // A sample is shown by its sample ID: one that has none yet has no detail to open.
    if (cellOf(row, QStringLiteral("sample_no")).trimmed().isEmpty()) {
        widgets::ShowInformation(QStringLiteral("This sample has no sample ID yet, there is no detail to show"));
        return;
    }
    // Fills the hand-off for this row before the detail window opens; the task status is added
    // here because a plain click does not set it.
    LV_monitoring_Click();
    m_state.handOff.SelectedTaskStatus = workflow::StatusCodeToText(cellOf(row, QStringLiteral("status")));
    m_windows.showModal(shell::forms::frmShowSampleDetail);
    if (m_state.IsCertificateRole)
        cmd_monitoring_Click();
}

// Moves the current row to the one under the pointer first, so that the menu acts on what was
// clicked. A click beside the rows keeps the current row, and an empty list opens no menu.
void MonitoringTab::LV_monitoring_RightClick(const QPoint& at)
{
    if (m_model->totalRows() == 0)
        return;
    const QModelIndex index = LV_monitoring->indexAt(at);
    if (index.isValid())
        LV_monitoring->setCurrentIndex(index);
    LV_monitoring_Click();
    if (const int row = selectedRow(); row >= 0)
        m_state.handOff.SelectedSampleNo = cellOf(row, QStringLiteral("sample_no"));
    // The position of the signal is relative to the viewport of the scroll area, not to the tree
    // view itself, hence the mapping through viewport().
    m_popup->popup(LV_monitoring->viewport()->mapToGlobal(at));
}

void MonitoringTab::cmd_view_pdf_Click()
{
    common::WindowHandOff& handOff = m_state.handOff;
    // Cleared first, so that an empty list opens the PDF window without the batch, sample or
    // method of an earlier call.
    handOff.PdfSearchBatchNo.clear();
    handOff.SelectedSampleNo.clear();
    handOff.PdfSearchMethod.clear();
    if (m_model->totalRows() > 0) {
        const int selected = selectedRow();
        // With no row chosen the first one stands in: selectedRow() gives -1, so row 0 supplies
        // the batch and sample.
        const int row = selected >= 0 ? selected : 0;
        handOff.PdfSearchBatchNo = cellOf(row, QStringLiteral("batch_no"));
        handOff.SelectedSampleNo = cellOf(row, QStringLiteral("sample_no"));
        handOff.PdfSearchAnalyst = m_state.CurrentStaffName;
    }
    m_windows.showModal(shell::forms::frmViewPDF);
}

void MonitoringTab::Command7_Click()
{
    // The right is asked again here and does not rest on the button being hidden, since this slot
    // is public and can be called directly.
    if (InformationRights().denies(m_state.CurrentRoleCode, InformationAction::GoToApplication))
        return;
    const int row = selectedRow();
    // A tree view can keep a current index with nothing selected, so both are checked before a job
    // is handed over.
    if (row < 0 || !LV_monitoring->selectionModel()->hasSelection())
        return;
    const QString jobNo = cellOf(row, QStringLiteral("job_no"));
    if (jobNo.isEmpty())
        return;
    // Both fields must be set before the signal, because directly connected slots run inside the
    // emit and may read them.
    m_state.handOff.SelectedJobNo = jobNo;
    m_state.handOff.RegistrationOpenBlank = false;
    emit goToApplication();
}

// Prints the last successful search, even if the panel has been edited since. Only when there is
// none does it build from the panel, without running a search or setting m_lastBuild.
void MonitoringTab::Command3_Click()
{
    std::optional<MonitoringBuild> build = m_lastBuild;
    if (!build)
        build = buildCriteria();
    else
        m_pager->countNow();
    if (!build)
        return;
    // The total is read from the label last, after countNow() has had its chance to report through
    // showCount().
    const reporting::BatchDocument document = MonitoringPrint(*build, lblcount_sample->text());
    shell::ShowReport(m_state, document, shell::ReportDestination::Viewer, QStringLiteral("Sample monitoring Report"));
}

// Stores the invoice number for the batch in the strip, then repeats the search so that the list
// shows it. An empty batch box does nothing; a failure or a batch without a match leaves the strip
// filled, so the entry can be corrected.
void MonitoringTab::cmdaddinvoice_Click()
{
    if (widgets::IsMaskedEmpty(mskbatch_no_inv))
        return;
    // The kind is just the last letter of the prefix: with optjbl checked, the message below joins
    // "JB", "L" and the batch number.
    const QString kind = optjbl->isChecked() ? QStringLiteral("L") : QStringLiteral("I");
    const QString batchNo = widgets::MaskedText(mskbatch_no_inv);
    qint64 written = 0;
    if (!widgets::RunAction(kTitle,
                            [&] { written = StoreInvoiceNumber(m_state.db(), kind, batchNo, txtInvoice->text()); }))
        return;
    if (written == 0) {
        widgets::tell(
            {QStringLiteral("Result"), QStringLiteral(" Search not found "), widgets::MessageKind::Information});
        return;
    }
    widgets::tell({QStringLiteral("Information"),
                   QStringLiteral("Invoice no. has been input into Batch No.JB") + kind + batchNo,
                   widgets::MessageKind::Information});
    cmd_monitoring_Click();
    emptyInvoiceStrip();
}

} // namespace pelmora::information::ui
