/*
 * Lets staff search for samples, edit their milestone dates in a grid and save them. A search
 * turns the four filter boxes into a MilestoneFilter and puts the rows found into m_model, which
 * the table and the cell delegate share and which takes the panel's fill values. Edits stay in
 * that model until cmd_save_Click hands its rows to saveMilestones; once something is saved, the
 * same search runs again. Each search also enables or disables the panel's fill, clear and save
 * buttons, depending on whether the model holds rows.
 */
#include "documents/ui/frmDateEntry.h"

#include "common/AppState.h"
#include "common/ServerDates.h"
#include "db/Database.h"
#include "documents/MilestoneSearch.h"
#include "documents/MilestoneStore.h"
#include "documents/ui/MilestoneCellDelegate.h"
#include "documents/ui/MilestoneFillPanel.h"
#include "documents/ui/MilestoneGridModel.h"
#include "shell/WindowRegistry.h"
#include "widgets/BusyCursor.h"
#include "widgets/EnterToTab.h"
#include "widgets/FieldCheck.h"
#include "widgets/MarkedGridEditing.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"
#include "widgets/TabOrder.h"
#include "widgets/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace pelmora::documents::ui {

namespace {

const QString kTitle = QStringLiteral("Date Entry");

// Gives an empty string for a box with nothing typed, so the mask's own characters don't reach the
// filter as if they were a value.
QString maskedValue(const QLineEdit* box)
{
    return widgets::IsMaskedEmpty(box) ? QString() : widgets::MaskedText(box);
}

} // namespace

frmDateEntry::frmDateEntry(shell::WindowContext& context) : m_state(context.state)
{
    setWindowTitle(kTitle);
    buildControls();
    widgets::RunAction(kTitle, [&] {
        // One reading of the database server's clock serves both boxes, so the range doesn't
        // depend on the PC's date. On 15 May it runs from 15 March to 15 May.
        const QDateTime now = serverNow();
        msk_date_from->setText(common::ServerDateAddMonths(now, -2));
        msk_date_to->setText(common::ServerDate(now));
    });
}

QSize frmDateEntry::sizeHint() const
{
    return widgets::sizeOfTwips(15000, 9000, this);
}

// The delegate and the fill panel get this as a callback, so they read the server's time when they
// ask for it, not the time at which the window was opened.
QDateTime frmDateEntry::serverNow()
{
    return m_state.db().serverNow();
}

void frmDateEntry::buildControls()
{
    const auto maskedBox = [this](const char* name, const QString& mask) {
        auto* box = widgets::named(new QLineEdit(this), name);
        widgets::SetUpMaskedBox(box, mask);
        return box;
    };
    msk_date_from = maskedBox("msk_date_from", widgets::kDateMask);
    msk_date_to = maskedBox("msk_date_to", widgets::kDateMask);
    msk_batch = maskedBox("msk_batch", widgets::kBatchNoMask);
    msk_sample = maskedBox("msk_sample", widgets::kSampleIdMask);
    cmd_search = widgets::named(
        new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), this), "cmd_search");
    cmd_search->setAutoDefault(false);
    auto* enterToTab = new widgets::EnterToTab(this);
    for (QLineEdit* box : {msk_date_from, msk_date_to, msk_batch, msk_sample})
        enterToTab->watch(box);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("From Receive Date"), this));
    filters->addWidget(msk_date_from);
    filters->addWidget(new QLabel(QStringLiteral("To"), this));
    filters->addWidget(msk_date_to);
    filters->addWidget(new QLabel(QStringLiteral("Batch No."), this));
    filters->addWidget(msk_batch);
    filters->addWidget(new QLabel(QStringLiteral("Sample ID"), this));
    filters->addWidget(msk_sample);
    filters->addWidget(cmd_search);
    filters->addStretch(1);

    fg = widgets::named(new QTableView(this), "fg");
    // The model is made first because the table, the delegate and the editing helper are all given
    // the same one.
    m_model = new MilestoneGridModel(this);
    fg->setModel(m_model);
    m_delegate = new MilestoneCellDelegate(
        m_model, [this] { return serverNow(); }, this);
    // An open editor moves with its cell as the grid scrolls; only a double click on a cell sorts.
    new widgets::MarkedGridEditing(fg, m_model, m_delegate,
                                   [this](const QModelIndex& cell, bool byClick) { fg_Click(cell, byClick); },
                                   {.onScroll = widgets::ScrolledEditor::Follow, .sortOnHeader = false});

    m_panel = new MilestoneFillPanel([this] { return serverNow(); }, this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(fg, 1);
    layout->addWidget(m_panel);

    connect(cmd_search, &QPushButton::clicked, this, &frmDateEntry::cmd_search_Click);
    // The signal is clicked and not toggled, because clicked comes only from the user. When
    // uncheckAll clears the box in code, setAllMarked is not called and the rows keep their marks.
    connect(m_panel->chk_all, &QCheckBox::clicked, m_model, &MilestoneGridModel::setAllMarked);
    connect(m_panel->cmd_fill, &QPushButton::clicked, this, &frmDateEntry::cmd_fill_Click);
    connect(m_panel->cmd_clear, &QPushButton::clicked, this, &frmDateEntry::cmd_clear_Click);
    connect(m_panel->cmd_save, &QPushButton::clicked, this, &frmDateEntry::cmd_save_Click);
    // CLEAR is the window's cancel button.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    // The shortcut works while the focus is in any child of the window, and does nothing while
    // CLEAR is disabled, as after a search that found no rows.
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_panel->cmd_clear->isEnabled())
            m_panel->cmd_clear->click();
    });
}

std::optional<MilestoneFilter> frmDateEntry::readFilter()
{
    widgets::FieldCheck check;
    MilestoneFilter filter;
    // Both dates are read before the check is tested, and a failure in either gives no filter.
    // Batch and sample are taken as they stand in their boxes and can't stop the search here.
    filter.receivedFrom = check.dateOrEmpty(msk_date_from, QStringLiteral("Date"));
    filter.receivedTo = check.dateOrEmpty(msk_date_to, QStringLiteral("Date"));
    if (!check.passed())
        return std::nullopt;
    filter.batchNo = maskedValue(msk_batch);
    filter.sampleNo = maskedValue(msk_sample);
    return filter;
}

void frmDateEntry::cmd_search_Click()
{
    cmd_search->setEnabled(false);
    // The guard runs on every way out, also when readFilter gives nothing, so the button can't
    // stay disabled. It stays off during the search so that a second click can't start another
    // one.
    const auto done = qScopeGuard([this] {
        cmd_search->setEnabled(true);
        uncheckAll();
    });
    if (const std::optional<MilestoneFilter> filter = readFilter()) {
        widgets::BusyCursor busy;
        SearchMilestones(*filter);
    }
}

void frmDateEntry::SearchMilestones(const MilestoneFilter& filter)
{
    // The rows are replaced only after the query has returned. If the query throws, the earlier
    // rows stay in the model, and the test below then enables the buttons for those.
    widgets::RunAction(kTitle, [&] { m_model->setRows(searchMilestones(m_state.db(), filter)); });
    const bool found = !m_model->isEmpty();
    for (QPushButton* button : {m_panel->cmd_fill, m_panel->cmd_clear, m_panel->cmd_save})
        button->setEnabled(found);
    if (!found) {
        // The hand-off belongs to the shared application state, so a line id left there would
        // outlive this empty result.
        m_state.handOff.SelectedLineId.reset();
        widgets::tell({QStringLiteral("Search Result "), QStringLiteral(" Search sample not found  "),
                       widgets::MessageKind::Information});
    }
}

void frmDateEntry::uncheckAll()
{
    // Only the box: the marks are the rows' own.
    m_panel->chk_all->setChecked(false);
}

// Enter on the mark column fails the first test because byClick is false, and milestoneOf then
// decides. Columns for which it gives nothing ignore both the click and Enter.
void frmDateEntry::fg_Click(const QModelIndex& index, bool byClick)
{
    if (!index.isValid())
        return;
    if (index.column() == MarkColumn && byClick)
        m_model->toggleMark(index.row());
    else if (milestoneOf(index.column()))
        fg->edit(index);
}

void frmDateEntry::cmd_fill_Click()
{
    // The "all" box is cleared even when the panel gives no fill values, in which case the rows
    // stay as they are.
    const auto done = qScopeGuard([this] { uncheckAll(); });
    if (const std::optional<MilestoneFill> fill = m_panel->readFill())
        m_model->fillMarked(*fill);
}

void frmDateEntry::cmd_clear_Click()
{
    m_model->restoreMarked();
    uncheckAll();
}

void frmDateEntry::cmd_save_Click()
{
    widgets::RunAction(kTitle, [&] {
        // All rows of the model go to the store, not only the marked ones: a mark chooses rows for
        // FILL and CLEAR and has no part in saving.
        const MilestoneSaveResult result = saveMilestones(m_state.db(), m_model->rows(), m_state.CurrentStaffId);
        if (result.nothingToSave) {
            widgets::tell(
                {QStringLiteral("information"), QStringLiteral("No record to save "), widgets::MessageKind::Warning});
            return;
        }
        // One save can have both results. If two rows are saved and a third was changed by someone
        // else, both messages appear and the search then replaces all three rows, so the edit of
        // the third is lost. The search uses the filter boxes as they are now, not as they were
        // when the rows were loaded.
        if (!result.saved.isEmpty())
            widgets::tell({QStringLiteral("Save Result"), QStringLiteral("Save successful                "),
                           widgets::MessageKind::Information});
        if (!result.changedByOthers.isEmpty())
            widgets::WarnChangedByOthers(result.changedByOthers);
        // The saved rows load again; when nothing was saved the edits stay for another look.
        if (!result.saved.isEmpty())
            cmd_search_Click();
    });
}

} // namespace pelmora::documents::ui
