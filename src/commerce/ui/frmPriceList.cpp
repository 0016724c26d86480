/*
 * Runs a two-tab window in which a template is chosen or started, its rows are gathered from the
 * catalogue trees, and the result is stored. Choosing a list row fills the fields and the row
 * grid; the buttons then work on that screen state, and SAVE packs it into a draft that is checked
 * here and that the store may still refuse. m_templateId and BaseTemplateId tell a stored
 * template, a copy of another one and a new one apart. ClearTemplateFields is the common starting
 * point, and every list refill is followed by it. m_changed guards closing.
 */
#include "commerce/ui/frmPriceList.h"

#include "commerce/ui/PriceCatalogueTrees.h"
#include "commerce/ui/PriceListPrintTab.h"
#include "commerce/ui/PriceRowModel.h"
#include "commerce/ui/PriceTemplateColumns.h"
#include "common/AppState.h"
#include "shell/WindowRegistry.h"
#include "widgets/BusyCursor.h"
#include "widgets/MessageBoxes.h"
#include "widgets/MouseWheelHook.h"
#include "widgets/NamedControl.h"
#include "widgets/QueryTableModel.h"
#include "widgets/RunAction.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelmora::commerce::ui {

using widgets::named;

namespace {

const QString kErrorTitle = QStringLiteral("Price List");
constexpr int kTemplateTab = 0;
constexpr int kPrintTab = 1;

} // namespace

// The tabs are built first because the fill and clear steps below write into widgets and models
// that buildTemplateTab creates. The print tab object is needed by then too, since
// ClearTemplateFields calls m_print->forgetTemplate.
frmPriceList::frmPriceList(shell::WindowContext& context)
    : m_state(context.state), m_store(context.state.db()), m_catalogue(context.state.db())
{
    setWindowTitle(QStringLiteral("Price List"));
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    m_print = new PriceListPrintTab(m_state, m_store, SSTab1);
    SSTab1->addTab(buildTemplateTab(), QStringLiteral("Item Template"));
    SSTab1->addTab(m_print, QStringLiteral("Report Matrix Filter"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(SSTab1);
    setFixedSize(1010, 630);

    FillTemplateList();
    m_print->FillActiveTemplateList();
    ClearTemplateFields();
    SSTab1->setCurrentIndex(kTemplateTab);
    m_trees->fillAll();
    m_print->resetMatrixLists();
    widgets::HookMouseWheel(this, *this);

    connect(SSTab1, &QTabWidget::currentChanged, this, &frmPriceList::SSTab1_Click);
}

frmPriceList::~frmPriceList()
{
    widgets::UnhookMouseWheel(this);
}

QWidget* frmPriceList::buildTemplateTab()
{
    auto* page = new QWidget(SSTab1);
    m_trees = new PriceCatalogueTrees(m_catalogue, page);
    auto* top = new QHBoxLayout;
    top->addWidget(buildTemplateFrame(page), 5);
    top->addWidget(m_trees, 6);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top, 1);
    layout->addWidget(buildRowArea(page), 1);
    return page;
}

QWidget* frmPriceList::buildTemplateFrame(QWidget* parent)
{
    auto* frame = named(new QGroupBox(parent), "Frame1");
    // Radio buttons exclude one another within one parent, so each pair gets a group box of its
    // own; under a common parent, choosing Inactive would uncheck Default.
    auto* kind = new QGroupBox(QStringLiteral("Default"), frame);
    opt_default1 = named(new QRadioButton(QStringLiteral("Default"), kind), "opt_default1");
    opt_default2 = named(new QRadioButton(QStringLiteral("Temporary"), kind), "opt_default2");
    opt_default1->setChecked(true);
    auto* kindLayout = new QHBoxLayout(kind);
    kindLayout->addWidget(opt_default1);
    kindLayout->addWidget(opt_default2);
    auto* status = new QGroupBox(QStringLiteral("Status"), frame);
    opt_status1 = named(new QRadioButton(QStringLiteral("Active"), status), "opt_status1");
    opt_status2 = named(new QRadioButton(QStringLiteral("Inactive"), status), "opt_status2");
    opt_status1->setChecked(true);
    auto* statusLayout = new QHBoxLayout(status);
    statusLayout->addWidget(opt_status1);
    statusLayout->addWidget(opt_status2);

    txt_template_note = named(new QPlainTextEdit(frame), "txt_template_note");
    txt_template_note->setTabChangesFocus(true);
    txt_template_note->setFixedHeight(48);
    cmd_template_new = named(new QPushButton(QStringLiteral("NEW"), frame), "cmd_template_new");
    cmd_template_copy = named(new QPushButton(QStringLiteral("COPY"), frame), "cmd_template_copy");
    cmd_template_save = named(new QPushButton(QStringLiteral("SAVE"), frame), "cmd_template_save");
    cmd_template_delete = named(new QPushButton(QStringLiteral("DELETE"), frame), "cmd_template_delete");
    cmd_template_delete->setEnabled(false);

    dg_template = named(new QTreeView(frame), "dg_template");
    dg_template->setRootIsDecorated(false);
    m_templates = new widgets::QueryTableModel(PriceTemplateColumns(QStringLiteral("Owner")), this);
    m_templates->setIdField(QStringLiteral("id"));
    m_templates->showUnsortedIn(dg_template);

    auto* options = new QHBoxLayout;
    options->addWidget(kind);
    options->addWidget(status);
    auto* note = new QHBoxLayout;
    note->addWidget(new QLabel(QStringLiteral("Note"), frame));
    note->addWidget(txt_template_note, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmd_template_new, cmd_template_copy, cmd_template_save, cmd_template_delete})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(options);
    layout->addLayout(note);
    layout->addLayout(buttons);
    layout->addWidget(dg_template, 1);

    connect(cmd_template_new, &QPushButton::clicked, this, &frmPriceList::cmd_template_new_Click);
    connect(cmd_template_copy, &QPushButton::clicked, this, &frmPriceList::cmd_template_copy_Click);
    connect(cmd_template_save, &QPushButton::clicked, this, &frmPriceList::cmd_template_save_Click);
    connect(cmd_template_delete, &QPushButton::clicked, this, &frmPriceList::cmd_template_delete_Click);
    // A view has a selection model only after it has been given a model, so this connection must
    // come after showUnsortedIn. Giving the view another model later would leave the connection on
    // the old selection model.
    connect(dg_template->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &frmPriceList::dg_template_RowColChange);
    // textChanged also fires when code fills or clears the note, which is why ClearTemplateFields
    // and dg_template_RowColChange reset m_changed as their last step. The radio buttons use
    // clicked, which setChecked does not raise.
    connect(txt_template_note, &QPlainTextEdit::textChanged, this, [this] { m_changed = true; });
    for (QRadioButton* option : {opt_default1, opt_default2, opt_status1, opt_status2})
        connect(option, &QRadioButton::clicked, this, [this] { m_changed = true; });
    return frame;
}

QWidget* frmPriceList::buildRowArea(QWidget* parent)
{
    auto* area = new QWidget(parent);
    cmd_item_add = named(new QPushButton(QStringLiteral("Add"), area), "cmd_item_add");
    cmd_item_remove = named(new QPushButton(QStringLiteral("Remove"), area), "cmd_item_remove");
    cmd_item_remove->setToolTip(QStringLiteral("Remove Group or item maintance"));
    cmd_item_remove->setEnabled(false);
    chk_all = named(new QCheckBox(QStringLiteral("Select All"), area), "chk_all");
    lbl_item_total = named(new QLabel(QStringLiteral("Total : 0 Items"), area), "lbl_item_total");
    FlexGridItems = named(new QTableView(area), "FlexGridItems");
    m_rows = new PriceRowModel(this);
    m_rows->showIn(FlexGridItems);

    auto* noteFrame = new QGroupBox(area);
    txt_item_note = named(new QLineEdit(noteFrame), "txt_item_note");
    cmd_note_add = named(new QPushButton(QStringLiteral("Add"), noteFrame), "cmd_note_add");
    auto* noteLayout = new QHBoxLayout(noteFrame);
    noteLayout->addWidget(new QLabel(QStringLiteral("Item Note"), noteFrame));
    noteLayout->addWidget(txt_item_note, 1);
    noteLayout->addWidget(cmd_note_add);

    auto* bar = new QHBoxLayout;
    bar->addWidget(cmd_item_add);
    bar->addWidget(cmd_item_remove);
    bar->addWidget(chk_all);
    bar->addStretch(1);
    bar->addWidget(lbl_item_total);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(FlexGridItems, 1);
    layout->addWidget(noteFrame);

    connect(cmd_item_add, &QPushButton::clicked, this, &frmPriceList::cmd_item_add_Click);
    connect(cmd_item_remove, &QPushButton::clicked, this, &frmPriceList::cmd_item_remove_Click);
    connect(cmd_note_add, &QPushButton::clicked, this, &frmPriceList::cmd_note_add_Click);
    // clicked is raised by the user only, so the setChecked(false) calls after Add and Remove do
    // not untick rows through chk_all_Click.
    connect(chk_all, &QCheckBox::clicked, this, &frmPriceList::chk_all_Click);
    connect(FlexGridItems, &QTableView::clicked, this, &frmPriceList::FlexGridItems_Click);
    // Space ticks the current row, as a click into its tick column does.
    auto* tick = new QShortcut(QKeySequence(Qt::Key_Space), FlexGridItems, nullptr, nullptr, Qt::WidgetShortcut);
    // WidgetShortcut limits the key to the time the grid itself has focus, so a space can still be
    // typed in the note boxes. The current cell may be in any column; only its row is kept and the
    // tick column put in.
    connect(tick, &QShortcut::activated, this, [this] {
        const QModelIndex current = FlexGridItems->currentIndex();
        if (current.isValid())
            FlexGridItems_Click(m_rows->index(current.row(), kTickColumn));
    });
    return area;
}

PriceListUser frmPriceList::user() const
{
    return {m_state.CurrentStaffId, m_state.CurrentRoleCode};
}

int frmPriceList::currentTemplateRow() const
{
    return m_templates->rowOf(dg_template->currentIndex());
}

// A refill can move the current row and so set off dg_template_RowColChange. Each caller therefore
// runs ClearTemplateFields afterwards, and reloadAfterSave also raises TemplateListRefreshing
// around the call.
void frmPriceList::FillTemplateList()
{
    db::Query q = m_store.listQuery(false);
    m_templates->refill(q);
}

// Takes over a set of enabled states worked out by ControlsFor. An empty statusEnabled leaves both
// status buttons as they are, whereas false disables them. forceTemporary moves the choice to
// Temporary without counting as a user change, because setChecked raises no clicked signal.
void frmPriceList::applyControls(const TemplateControls& controls)
{
    cmd_template_new->setEnabled(controls.newEnabled);
    cmd_template_copy->setEnabled(controls.copyEnabled);
    cmd_template_save->setEnabled(controls.saveEnabled);
    cmd_template_delete->setEnabled(controls.deleteEnabled);
    opt_default1->setEnabled(controls.defaultEnabled);
    opt_default2->setEnabled(controls.temporaryEnabled);
    if (controls.statusEnabled) {
        opt_status1->setEnabled(*controls.statusEnabled);
        opt_status2->setEnabled(*controls.statusEnabled);
    }
    if (controls.forceTemporary)
        opt_default2->setChecked(true);
}

void frmPriceList::showRowCount()
{
    lbl_item_total->setText(m_rows->grid().countText());
    cmd_item_remove->setEnabled(m_rows->grid().hasData());
}

// Brings the screen to the state with no template: no rows, no ids, empty note, status Active.
// Default or Temporary stays as last chosen unless the controls force Temporary. Nothing is
// written to the store.
void frmPriceList::ClearTemplateFields()
{
    m_rows->grid().clear();
    m_rows->refresh();
    showRowCount();
    m_templateId.reset();
    BaseTemplateId.reset();
    BaseTemplateCode.clear();
    txt_template_note->clear();
    m_print->forgetTemplate();
    applyControls(ControlsFor(TemplateShown::Nothing, m_state.CurrentRoleCode, false));
    opt_status1->setChecked(true);
    m_changed = false;
}

void frmPriceList::cmd_template_new_Click()
{
    if (PriceTemplateRights::table().denies(m_state.CurrentRoleCode, PriceTemplateAction::StartNew))
        return;
    ClearTemplateFields();
}

// Clears before reading the row, so a row without an id ends as an empty screen, with no remains
// of the template shown before. The two texts are compared exactly: a default_f of "Default"
// checks Default and anything else, an empty value included, checks Temporary; status works the
// same way with "Active" and Inactive.
void frmPriceList::dg_template_RowColChange()
{
    if (TemplateListRefreshing)
        return;
    ClearTemplateFields();
    const int row = currentTemplateRow();
    const std::optional<qint64> id = m_templates->idAt(row);
    if (!id)
        return;
    m_templateId = id;
    (m_templates->valueAt(row, QStringLiteral("default_f")).toString() == QLatin1String("Default") ? opt_default1
                                                                                                   : opt_default2)
        ->setChecked(true);
    (m_templates->valueAt(row, QStringLiteral("status")).toString() == QLatin1String("Active") ? opt_status1
                                                                                               : opt_status2)
        ->setChecked(true);
    txt_template_note->setPlainText(m_templates->valueAt(row, QStringLiteral("note")).toString());
    const bool mayChange =
        PriceTemplateRights::mayChange(m_state.CurrentRoleCode, m_state.CurrentStaffId,
                                       m_templates->valueAt(row, QStringLiteral("system_id")).toLongLong());
    applyControls(ControlsFor(TemplateShown::Saved, m_state.CurrentRoleCode, mayChange));
    LoadTemplateRows(*id);
    m_changed = false;
}

void frmPriceList::LoadTemplateRows(qint64 templateId)
{
    widgets::RunAction(kErrorTitle, [&] {
        const widgets::BusyCursor busy;
        m_rows->grid().load(m_store.loadRows(templateId));
        m_rows->refresh();
        showRowCount();
    });
}

// Turns the shown template into an unsaved one while its rows stay in the grid. With template 12
// shown, m_templateId becomes empty and BaseTemplateId becomes 12, so the next draft names 12 as
// its base and carries no id of its own. A second COPY stops at the first check.
void frmPriceList::cmd_template_copy_Click()
{
    if (!m_templateId)
        return;
    const int row = currentTemplateRow();
    BaseTemplateId = m_templates->idAt(row);
    BaseTemplateCode = m_templates->valueAt(row, QStringLiteral("code")).toString();
    m_templateId.reset();
    opt_status1->setChecked(true);
    txt_template_note->setPlainText(m_templates->valueAt(row, QStringLiteral("note")).toString());
    applyControls(ControlsFor(TemplateShown::Copy, m_state.CurrentRoleCode, true));
    m_changed = true;
}

// The list row stays current after COPY, so the row alone does not prove that its template is the
// one shown; m_templateId must be set too. Rights are worked out again from the row's system_id.
void frmPriceList::cmd_template_delete_Click()
{
    const int row = currentTemplateRow();
    if (!m_templateId || row < 0
        || !PriceTemplateRights::mayChange(m_state.CurrentRoleCode, m_state.CurrentStaffId,
                                           m_templates->valueAt(row, QStringLiteral("system_id")).toLongLong()))
        return;
    if (!widgets::ShowActionMessage(QStringLiteral("delete")))
        return;
    const QString code = m_templates->valueAt(row, QStringLiteral("code")).toString();
    widgets::RunAction(kErrorTitle, [&] {
        if (m_store.remove(*m_templateId, user()) == TemplateWrite::ChangedByOthers)
            widgets::ShowWarning(code + QStringLiteral(" already changed by another user, please search again"));
        FillTemplateList();
        ClearTemplateFields();
    });
}

// The ticks are cleared only once add has taken them, so an exception from add leaves them for
// another try and m_changed untouched. Select All is unchecked because it would no longer speak
// for the rows just added.
void frmPriceList::cmd_item_add_Click()
{
    widgets::RunAction(kErrorTitle, [&] {
        const widgets::BusyCursor busy;
        m_rows->grid().add(m_trees->ticked(), m_catalogue);
        m_trees->clearTicks();
        m_rows->refresh();
        showRowCount();
        chk_all->setChecked(false);
        m_changed = true;
    });
}

void frmPriceList::cmd_item_remove_Click()
{
    m_rows->grid().removeTicked();
    m_rows->refresh();
    showRowCount();
    chk_all->setChecked(false);
    m_changed = true;
}

void frmPriceList::cmd_note_add_Click()
{
    m_rows->grid().setNoteOfTicked(txt_item_note->text());
    m_rows->refresh();
    m_changed = true;
}

// Ticks are a selection for Remove and Item Note, not a change to the template, so m_changed stays
// as it is.
void frmPriceList::chk_all_Click()
{
    if (!m_rows->grid().hasData())
        return;
    m_rows->grid().setAllTicked(chk_all->isChecked());
    m_rows->refresh();
}

void frmPriceList::FlexGridItems_Click(const QModelIndex& index)
{
    const std::optional<QString> note = m_rows->grid().click(index.row(), index.column());
    if (!note)
        return;
    txt_item_note->setText(*note);
    m_rows->showTick(index.row());
}

// Refreshing the active templates on every tab change lets one saved on the first tab appear on
// the print tab. The matrix lists are reset only on entering the print tab, ahead of that refresh.
void frmPriceList::SSTab1_Click(int tab)
{
    widgets::RunAction(kErrorTitle, [&] {
        if (tab == kPrintTab)
            m_print->resetMatrixLists();
        m_print->FillActiveTemplateList();
    });
}

// Scrolls by a screenful, but by no less than 10 rows. With a viewport of 500 and rows of 25 the
// step is 20; with 200 it is 8, raised to 10. At step 10 among 30 rows, top row 5 goes up to 0 and
// top row 25 goes down to 29, the last index. The value set is a row number, which suits a scroll
// bar that counts items, not pixels.
void frmPriceList::MouseWheel(int /*MouseKeys*/, int Rotation, int /*Xpos*/, int /*Ypos*/)
{
    const int rows = m_rows->rowCount();
    if (rows == 0)
        return;
    const int rowHeight = std::max(1, FlexGridItems->verticalHeader()->defaultSectionSize());
    const int step = std::max(10, FlexGridItems->viewport()->height() / rowHeight);
    const int top = std::max(0, FlexGridItems->rowAt(0));
    const int newTop = Rotation > 0 ? std::max(0, top - step) : std::min(rows - 1, top + step);
    FlexGridItems->verticalScrollBar()->setValue(newTop);
}

PriceTemplateDraft frmPriceList::readDraft() const
{
    PriceTemplateDraft draft;
    draft.templateId = m_templateId;
    draft.baseTemplateId = BaseTemplateId;
    draft.isDefault = opt_default1->isChecked();
    draft.active = opt_status1->isChecked();
    draft.note = txt_template_note->toPlainText();
    draft.rows = m_rows->grid().rows();
    return draft;
}

void frmPriceList::showSaveRefusal(TemplateRefusal refusal)
{
    widgets::ShowInformation(TemplateRefusalText(refusal));
    if (refusal == TemplateRefusal::TemporaryWithoutBase)
        opt_default2->setFocus();
    else if (refusal == TemplateRefusal::NoteTooLong)
        txt_template_note->setFocus();
}

// Checks the draft before the store is called, and leaves the screen as typed on any refusal. The
// row and the code are taken before the store call because reloadAfterSave refills the list and
// clears the base code.
void frmPriceList::cmd_template_save_Click()
{
    const PriceTemplateDraft draft = readDraft();
    const TemplateRefusal refusal = CheckTemplateDraft(draft);
    if (refusal != TemplateRefusal::None) {
        showSaveRefusal(refusal);
        return;
    }
    const int row = currentTemplateRow();
    // A copy has no template of its own yet, so a conflict warning names the template it was taken
    // from.
    const QString shownCode =
        m_templateId ? m_templates->valueAt(row, QStringLiteral("code")).toString() : BaseTemplateCode;
    widgets::RunAction(kErrorTitle, [&] {
        const TemplateSaveOutcome outcome = m_store.save(draft, user());
        switch (outcome.result) {
        case TemplateWrite::Refused:
            if (outcome.refusal != TemplateRefusal::None)
                showSaveRefusal(outcome.refusal);
            return;
        case TemplateWrite::ChangedByOthers:
            widgets::ShowWarning(shownCode + QStringLiteral(" already changed by another user, please search again"));
            reloadAfterSave(-1);
            return;
        case TemplateWrite::Done:
            widgets::ShowActionMessage(QStringLiteral("save"));
            reloadAfterSave(row);
            return;
        }
    });
}

// The flag keeps the refill from loading a template when the current row moves. Once it is down
// and the screen cleared, choosing the former row loads that template through
// dg_template_RowColChange. The row is found by position, not by id: with 4 rows, 3 is still valid
// and 4 is skipped.
void frmPriceList::reloadAfterSave(int formerRow)
{
    TemplateListRefreshing = true;
    FillTemplateList();
    TemplateListRefreshing = false;
    ClearTemplateFields();
    if (formerRow >= 0 && formerRow < m_templates->totalRows())
        dg_template->setCurrentIndex(dg_template->model()->index(formerRow, 0));
    dg_template->setFocus();
}

// Ignoring the event keeps the window open with its edits.
void frmPriceList::closeEvent(QCloseEvent* event)
{
    if (m_changed && !widgets::ConfirmDiscardChanges()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace pelmora::commerce::ui
