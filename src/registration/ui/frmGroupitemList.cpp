/*
 * Edits the analysis lines of one sample on a working list and hands the result back to the caller
 * as a reply. Form_Load takes the lines from the request when an existing sample is edited;
 * otherwise the list starts empty. The buttons change m_lines through free functions and then call
 * fillWorkLinesGrid, which renumbers, relabels and redraws, so the list stays the one source of
 * what is shown. Closing goes through finish, which fills the reply before the dialog ends.
 * Removals are carried out with the database at once, so after one the Cancel button is no longer
 * offered.
 */
#include "registration/ui/frmGroupitemList.h"

#include "common/AppState.h"
#include "registration/AnalysisAdd.h"
#include "registration/StoredJob.h"
#include "registration/WorkLineEdits.h"
#include "registration/WorkLineLayout.h"
#include "registration/WorkLineRemoval.h"
#include "registration/ui/CataloguePanel.h"
#include "registration/ui/LineOrderPanel.h"
#include "registration/ui/WorkLinesModel.h"
#include "registration/ui/WorkLinesPanel.h"
#include "shell/ModalExchange.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"
#include "widgets/Twips.h"
#include "workflow/IsoLinks.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora::registration::ui {

namespace {

QPushButton* button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(name);
    // Buttons in a dialog are auto-default unless told otherwise, and Enter would then press one
    // of them by surprise.
    made->setAutoDefault(false);
    return made;
}

// "No matrix" as the caller may have kept it: no id, or 0 and below.
std::optional<qint64> matrixOf(const GroupItemListRequest& request)
{
    const std::optional<qint64> matrix = request.CurrentMrlMatrixId;
    return matrix && *matrix > 0 ? matrix : std::nullopt;
}

} // namespace

frmGroupitemList::frmGroupitemList(shell::WindowContext& context)
    : m_state(context.state), m_request(shell::requestOf<GroupItemListRequest>(context)), m_reply(context.reply)
{
    // Tested before any widget is built, because Form_Load uses the index on JobSamples. With
    // three samples 0 to 2 pass and 3 throws; no index at all means a new sample.
    if (m_request.CurrentSampleIndex
        && (*m_request.CurrentSampleIndex < 0 || *m_request.CurrentSampleIndex >= m_request.JobSamples.size()))
        throw std::invalid_argument("the sample to edit is not one of the job's samples");
    setWindowTitle(QStringLiteral("Items"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildLayout();
    Form_Load();
}

void frmGroupitemList::buildLayout()
{
    db::Database& db = m_state.db();
    m_catalogue = new CataloguePanel(db, matrixOf(m_request), this);
    cmd_selItems = button(QStringLiteral("Add"), QStringLiteral("cmd_selItems"), this);
    Command5 = button(QStringLiteral("Remove"), QStringLiteral("Command5"), this);
    Command5->setToolTip(QStringLiteral("Remove Group or item maintance"));
    m_catalogue->setAddButton(cmd_selItems);

    // The grid's model keeps a reference to m_lines, so the list has to be changed in place and
    // must live as long as the grid.
    m_grid = new WorkLinesPanel(db, m_lines, this);

    Frame4 = new QGroupBox(this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    chk_apply_detection = new QCheckBox(QStringLiteral("Apply Detection"), Frame4);
    chk_apply_detection->setObjectName(QStringLiteral("chk_apply_detection"));
    chk_apply_mrl = new QCheckBox(QStringLiteral("Apply MRL"), Frame4);
    chk_apply_mrl->setObjectName(QStringLiteral("chk_apply_mrl"));
    cmd_mrl_save = button(QStringLiteral("SAVE MRL"), QStringLiteral("cmd_mrl_save"), Frame4);
    auto* flags = new QHBoxLayout(Frame4);
    flags->addWidget(chk_apply_detection);
    flags->addWidget(chk_apply_mrl);
    flags->addWidget(cmd_mrl_save);

    m_order = new LineOrderPanel(m_lines, this);
    Command2 = button(QStringLiteral("OK"), QStringLiteral("Command2"), this);
    Command3 = button(QStringLiteral("Cancel"), QStringLiteral("Command3"), this);

    auto* addRemove = new QHBoxLayout;
    addRemove->addWidget(cmd_selItems);
    addRemove->addWidget(Command5);
    addRemove->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Frame4);
    bottom->addWidget(m_order, 1);
    bottom->addWidget(Command2);
    bottom->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_catalogue, 1);
    layout->addLayout(addRemove);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    // Takes the larger of the layout's wish and the fixed size, for width and height separately,
    // so large fonts do not cut off controls.
    resize(sizeHint().expandedTo(widgets::sizeOfTwips(10905, 8880, this)));

    connect(cmd_selItems, &QPushButton::clicked, this, &frmGroupitemList::cmd_selItems_Click);
    connect(Command2, &QPushButton::clicked, this, &frmGroupitemList::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmGroupitemList::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &frmGroupitemList::Command5_Click);
    connect(m_order, &LineOrderPanel::changeClicked, this, &frmGroupitemList::cmd_group_edit_Click);
    connect(cmd_mrl_save, &QPushButton::clicked, this, &frmGroupitemList::cmd_mrl_save_Click);
    connect(m_grid, &WorkLinesPanel::isoSaveClicked, this, &frmGroupitemList::cmd_iso_save_Click);
    // The blank row of an empty grid comes without a line and leaves the order panel as it is.
    connect(m_grid, &WorkLinesPanel::rowSelected, this, [this](int row, std::optional<WorkLineRow> at) {
        if (at)
            m_order->showSelection(row, *at);
    });
}

void frmGroupitemList::Form_Load()
{
    m_grid->showScope(workflow::BatchScope(m_state.db(), m_request.RegisFlag, m_request.BatchNo.trimmed()));
    m_catalogue->fillAll();
    if (m_request.CurrentSampleIndex) {
        // The lines are copied, so edits stay in this window until finish hands them over. A new
        // sample needs no fill, as the grid already shows its blank row.
        m_lines = m_request.JobSamples.at(*m_request.CurrentSampleIndex).Lines;
        fillWorkLinesGrid();
    }
    // On opening, removal depends on the job having samples; after an addition it depends on this
    // window's own lines.
    Command5->setEnabled(!m_request.JobSamples.isEmpty());
}

// Called after each change of m_lines. Numbers and labels must be set before the refill, because
// the grid draws them from the lines. The refill clears every tick, so whoever needs the ticks
// reads them first.
void frmGroupitemList::fillWorkLinesGrid()
{
    RenumberWorkLines(m_lines);
    SetPositionLabels(m_lines);
    m_grid->refill();
}

void frmGroupitemList::cmd_selItems_Click()
{
    widgets::RunAction(QStringLiteral("Warning "), [&] {
        CatalogueReader catalogue(m_state.db());
        const AddAnalysesOutcome outcome =
            AddAnalyses(m_lines, m_catalogue->checkedSelection(), matrixOf(m_request), m_request.JobSamples, catalogue);
        // Leaves before the grid is redrawn and the catalogue's checks are cleared, so the user
        // can alter the same selection and try again.
        if (outcome.status == AddAnalysesOutcome::Status::DuplicateSample) {
            widgets::WarnAlreadyExisted(QStringLiteral("Sample"));
            return;
        }
        // An outcome without a status text does not wipe the one kept from an earlier step; finish
        // sends back the last that was given.
        if (outcome.jobStatusText)
            m_jobStatusText = outcome.jobStatusText;
        fillWorkLinesGrid();
        m_catalogue->clearChecks();
        m_order->resetAfterAdd();
        m_grid->clearCurrentRow();
        Command5->setEnabled(!m_lines.isEmpty());
        const QString separator = QStringLiteral(", ");
        // Some analyses can be added while others are not. The grid is brought up to date first,
        // and then the two kinds that were skipped are named, each in a warning of its own.
        if (!outcome.leftOut.isEmpty())
            widgets::ShowWarning(QStringLiteral("No longer in the catalogue, not added: ")
                                 + outcome.leftOut.join(separator));
        if (!outcome.unpriced.isEmpty())
            widgets::ShowWarning(QStringLiteral("No price in the catalogue, not added: ")
                                 + outcome.unpriced.join(separator));
    });
}

// Returns whether the list was changed, which decides if the caller reports success. A change of
// kind Nothing gives false.
bool frmGroupitemList::applyChange(const LineChange& change)
{
    switch (change.kind) {
    case LineChange::Kind::Members:
        return ExchangeGroupMembers(m_lines, change.line, change.member, change.other);
    case LineChange::Kind::Lines:
        return ExchangeWorkLines(m_lines, change.line, change.other);
    case LineChange::Kind::Price:
        // The index is tested first, and && keeps PriceLineByHand from being reached with a line
        // past the end.
        return change.line < m_lines.size()
               && PriceLineByHand(m_lines[change.line], change.atGroupPrice, change.amount);
    case LineChange::Kind::Nothing:
        break;
    }
    return false;
}

void frmGroupitemList::cmd_group_edit_Click()
{
    const bool selected = m_order->selection().line.has_value();
    if (selected) {
        // No change means the input could not be used: the method stops and the selection stays
        // for another try. A change of kind Nothing does go on, and clears the selection without a
        // message.
        const std::optional<LineChange> change = m_order->readChange();
        if (!change)
            return;
        const bool changed = applyChange(*change);
        fillWorkLinesGrid();
        m_order->clearSelection();
        if (changed)
            widgets::tell({QStringLiteral("Result"), QStringLiteral("Change success"), widgets::MessageKind::Warning});
    }
    m_grid->clearCurrentRow();
}

void frmGroupitemList::cmd_mrl_save_Click()
{
    // The ticks are read here, ahead of the refill that clears them. Both boxes are passed with
    // their state, checked or not.
    ApplyMrlFlags(m_lines, m_grid->tickedRows(), chk_apply_detection->isChecked(), chk_apply_mrl->isChecked());
    fillWorkLinesGrid();
}

void frmGroupitemList::cmd_iso_save_Click()
{
    // As with the MRL flags, the ticked rows and marks have to be collected before the refill.
    ApplyIsoMarks(m_lines, m_grid->tickedRows(), m_grid->tickedIsoMarks());
    fillWorkLinesGrid();
}

void frmGroupitemList::Command5_Click()
{
    // The row to remove is the one selected in the order panel; the ticks in the grid play no
    // part.
    const std::optional<int> selectedRow = m_order->selection().row;
    const std::optional<WorkLineRow> row = selectedRow ? m_grid->model().lineAt(*selectedRow) : std::nullopt;
    const QString title = QStringLiteral("Warnning");
    // Asked before the confirmation, so the user is not made to confirm a removal that is then
    // refused.
    if (row && RemovalWouldEmptySample(m_lines, *row)) {
        widgets::tell({title, QStringLiteral("Sample must contain at least 1 item "), widgets::MessageKind::Warning});
        return;
    }
    if (!widgets::ask(
            {title, QStringLiteral("Are you sure you want to delete "), widgets::MessageKind::CriticalQuestion}))
        return;
    widgets::RunAction(title, [&] {
        db::Database& db = m_state.db();
        RemovalJob job{.staffId = m_state.CurrentStaffId};
        // Without a batch number there is no stored job to look up, and the job id keeps its
        // default.
        if (!m_request.BatchNo.trimmed().isEmpty())
            job.jobId = StoredJobId(db, m_request.RegisFlag, m_request.BatchNo.trimmed());
        const WorkLineRemoval outcome = RemoveWorkLineRow(db, m_lines, row, job);
        m_result.LinesRemoved = true;
        if (outcome.jobStatusText)
            m_jobStatusText = outcome.jobStatusText;
        fillWorkLinesGrid();
        m_order->clearSelection();
        // Cancel would reply without lines although the removal has been carried out. From here on
        // the window can only be left in a way that returns the remaining lines.
        Command3->setEnabled(false);
        m_grid->clearCurrentRow();
    });
}

void frmGroupitemList::finish(bool cancelled)
{
    // The reply is given once; a later call changes nothing, whichever way of closing came first.
    if (m_finished)
        return;
    m_finished = true;
    if (cancelled) {
        // A cancelled reply carries no lines, but it is still marked as done below and still tells
        // whether lines were removed.
        m_result.Cancelled = true;
    } else {
        RenumberWorkLines(m_lines);
        m_result.WorkTestLines = m_lines;
        m_result.WorkTestLineCount = int(m_lines.size());
    }
    m_result.WorkTestLinesDone = true;
    m_result.CurrentJobStatusText = m_jobStatusText;
    // Goes back in cleaned form: a matrix id of 0 in the request returns as no id.
    m_result.CurrentMrlMatrixId = matrixOf(m_request);
    shell::giveReply(m_reply, m_result);
}

void frmGroupitemList::Command2_Click()
{
    // The reply must be in place before accept() ends the dialog and the caller goes on to read
    // it.
    finish(false);
    accept();
}

void frmGroupitemList::Command3_Click()
{
    finish(true);
    // done() is called directly because reject() is overridden here to mean OK.
    done(QDialog::Rejected);
}

// The title bar's close box arrives here through QDialog, so closing the window that way keeps the
// lines just as OK does.
void frmGroupitemList::reject()
{
    Command2_Click();
}

void frmGroupitemList::keyPressEvent(QKeyEvent* event)
{
    // Esc does nothing here: the window is left by its buttons only.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would turn Esc into reject(), which in this window stands for OK. Accepting the
        // event also keeps it from travelling on to a parent.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace pelmora::registration::ui
