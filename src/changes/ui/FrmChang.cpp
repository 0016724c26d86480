/*
 * Finds lines that can be changed, collects edits to them in a grid and sends these as requests;
 * it also lists the waiting and denied requests. Searches run through cmd_st_search_Click(), which
 * reads the panel, the tab and the request kind and lets LoadChangeRequestRows() fill either the
 * paged grid or the plain list. Fill, Clear and Send work on the grid's model, and the ticks there
 * keep Check All in step. A double click or Enter in the plain list writes the row to the shared
 * hand-off and opens the edit dialog for its kind, whose finished signal starts the search again.
 */
#include "changes/ui/FrmChang.h"

#include "changes/ChangeLookups.h"
#include "changes/ChangeRequestLists.h"
#include "changes/ui/ChangeFillPanel.h"
#include "changes/ui/ChangeGrid.h"
#include "changes/ui/ChangeGridDelegate.h"
#include "changes/ui/ChangeGridModel.h"
#include "changes/ui/ChangeListModel.h"
#include "changes/ui/ChangeSearchPanel.h"
#include "changes/ui/FrmEditMethod.h"
#include "changes/ui/FrmeditResult.h"
#include "changes/ui/GridSend.h"
#include "common/AppState.h"
#include "common/ValueText.h"
#include "db/Database.h"
#include "db/Query.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistry.h"
#include "tasks/ResultStore.h"
#include "tasks/TaskLookups.h"
#include "widgets/BusyCursor.h"
#include "widgets/EnterAction.h"
#include "widgets/EnterKey.h"
#include "widgets/FormParts.h"
#include "widgets/ListPager.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ProgramFont.h"
#include "widgets/RunAction.h"
#include "widgets/WindowClosing.h"
#include "workflow/StatusVocabulary.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelmora::changes::ui {

namespace {

const QString kErrorTitle = QStringLiteral("LOQ ");

QStringList texts(const QList<tasks::LookupEntry>& entries)
{
    QStringList list;
    for (const tasks::LookupEntry& entry : entries)
        list.append(entry.text);
    return list;
}

} // namespace

FrmChang::FrmChang(shell::WindowContext& context) : m_state(context.state), m_windows(context.windows)
{
    setWindowTitle(QStringLiteral("LOQ "));
    // build() has to come first, because the widget pointers have no value until it creates the
    // widgets that Form_Load() fills.
    build();
    Form_Load();
}

void FrmChang::build()
{
    m_panel = new ChangeSearchPanel(this);
    m_panel->setObjectName(QStringLiteral("ChangeSearchPanel"));

    tbsApp = new QTabBar;
    tbsApp->setObjectName(QStringLiteral("tbsApp"));
    tbsApp->addTab(QStringLiteral("Approved/Finish"));
    tbsApp->addTab(QStringLiteral("Waiting For Approval"));
    tbsApp->addTab(QStringLiteral("Not Approved"));

    Frame1 = new QGroupBox;
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Option3 = new QRadioButton(QStringLiteral("Result, Unit, LOD, LOQ"));
    Option3->setObjectName(QStringLiteral("Option3"));
    Option3->setChecked(true);
    Option4 = new QRadioButton(QStringLiteral("Method Name"));
    Option4->setObjectName(QStringLiteral("Option4"));
    auto* kinds = new QHBoxLayout(Frame1);
    kinds->addWidget(Option3);
    kinds->addWidget(Option4);
    // The choice of request kind starts hidden, as the first tab does not offer it; tbsApp_Click()
    // shows it on the other two.
    Frame1->setVisible(false);

    m_grid = new ChangeGrid;
    // The pager works on the grid's own model, so the rows it reads appear in the grid directly.
    m_pager = new widgets::ListPager(*m_grid->model(), QStringLiteral("change-request lines"), kErrorTitle);
    lst_App = new QTreeView;
    lst_App->setObjectName(QStringLiteral("lst_App"));
    lst_App->setRootIsDecorated(false);
    lst_App->setSelectionBehavior(QAbstractItemView::SelectRows);
    lst_App->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lst_App->setFont(widgets::formFont());
    m_listModel = new ChangeListModel(this);
    m_listModel->showIn(lst_App, m_sorter);
    m_lists = new QStackedWidget;
    m_lists->addWidget(m_grid);
    m_lists->addWidget(lst_App);

    Label6 = new QLabel;
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setFrameShape(QFrame::Box);
    Label6->setMinimumWidth(60);
    lblNoitem = new QLabel;
    lblNoitem->setObjectName(QStringLiteral("lblNoitem"));
    lblNoitem->setVisible(false);

    auto* tabRow = new QHBoxLayout;
    tabRow->addWidget(tbsApp);
    tabRow->addWidget(Frame1);
    tabRow->addStretch();
    tabRow->addWidget(new QLabel(QStringLiteral("Total Items :")));
    tabRow->addWidget(Label6);
    tabRow->addWidget(lblNoitem);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addLayout(tabRow);
    layout->addWidget(m_lists, 1);
    // buildButtons() creates chk_all, m_fill and the three buttons, so it must run before the
    // connections below use them.
    layout->addWidget(buildButtons());
    resize(894, 623);

    // Enter in the item, batch and sample boxes searches.
    auto* enterSearches = new widgets::EnterAction([this] { cmd_st_search_Click(); }, this);
    for (QWidget* box : {static_cast<QWidget*>(m_panel->db_item_maintance),
                         static_cast<QWidget*>(m_panel->msk_batch_no), static_cast<QWidget*>(m_panel->msk_sample_no)})
        enterSearches->watch(box);

    connect(m_panel->cmd_st_search, &QToolButton::clicked, this, &FrmChang::cmd_st_search_Click);
    // The signal also comes for a click on the tab already shown, which therefore searches again.
    // The index is set before tbsApp_Click(), because that method reads the tab through
    // currentTab().
    connect(tbsApp, &QTabBar::tabBarClicked, this, [this](int index) {
        tbsApp->setCurrentIndex(index);
        tbsApp_Click();
    });
    connect(Option3, &QRadioButton::clicked, this, &FrmChang::requestKindClicked);
    connect(Option4, &QRadioButton::clicked, this, &FrmChang::requestKindClicked);
    // clicked comes from the user's click and not from setChecked(). The code can thus set the box
    // to match the ticks, as showEveryLineTicked() does, without ticking or unticking the grid in
    // return.
    connect(chk_all, &QCheckBox::clicked, this, &FrmChang::chk_all_Click);
    connect(m_grid->model(), &ChangeGridModel::marksChanged, this, &FrmChang::showEveryLineTicked);
    connect(m_pager, &widgets::ListPager::counted, this, &FrmChang::showFound);
    connect(cmd_clear, &QToolButton::clicked, this, &FrmChang::cmd_clear_Click);
    connect(cmd_fill, &QToolButton::clicked, this, &FrmChang::cmd_fill_Click);
    connect(cmd_save, &QToolButton::clicked, this, &FrmChang::cmd_save_Click);
    connect(lst_App, &QTreeView::doubleClicked, this, &FrmChang::lst_App_DblClick);
    lst_App->installEventFilter(this);
    // The clear button is the window's cancel button.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    // While a cell is being edited, Escape leaves the grid's changes alone. click() does nothing
    // on a disabled button, so Escape has no effect either when setSendButtons(false) has turned
    // Clear off.
    connect(escape, &QShortcut::activated, this, [this] {
        if (!m_grid->delegate()->isEditing())
            cmd_clear->click();
    });
}

QWidget* FrmChang::buildButtons()
{
    auto* box = new QWidget;
    m_fill = new ChangeFillPanel;
    m_fill->setObjectName(QStringLiteral("ChangeFillPanel"));
    chk_all = new QCheckBox(QStringLiteral("Check All"));
    chk_all->setObjectName(QStringLiteral("chk_all"));
    cmd_fill = widgets::pictureButton(this, "cmd_fill", QStyle::SP_ArrowDown, QStringLiteral("Fill"));
    cmd_clear = widgets::pictureButton(this, "cmd_clear", QStyle::SP_DialogResetButton, QStringLiteral("Clear"));
    cmd_save = widgets::pictureButton(this, "cmd_save", QStyle::SP_DialogSaveButton, QStringLiteral("Send"));

    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chk_all);
    layout->addWidget(m_fill, 1);
    for (QToolButton* button : {cmd_fill, cmd_clear, cmd_save})
        layout->addWidget(button);
    return box;
}

void FrmChang::Form_Load()
{
    db::Database& db = m_state.db();
    tasks::TaskLookups lookups(db);
    // The search panel starts from the database server's date and not from the clock of this
    // computer.
    m_panel->load(lookups, m_state.CurrentStaffName, db.serverNow().date());
    tasks::ResultStore results(db);
    const QStringList resultWords = results.resultWords();
    const QStringList units = results.unitNames();
    const QList<tasks::LookupEntry> methodEntries = lookups.methods();
    const QStringList methods = texts(methodEntries);
    // Maps the text chosen in the grid back to the method's id when the requests are sent. If two
    // methods share a text, the later one replaces the earlier one in the hash.
    for (const tasks::LookupEntry& method : methodEntries)
        m_methodIds.insert(method.text, method.id);
    m_grid->delegate()->setLists(resultWords, units, methods);
    m_fill->setLists(resultWords, units, methods);

    cmd_st_search_Click();
    // What an earlier window left selected is dropped after the first search, so that no line
    // counts as chosen until the user opens one.
    common::WindowHandOff& handOff = m_state.handOff;
    handOff.SelectedItemName.clear();
    handOff.SelectedSampleNo.clear();
    handOff.SelectedLineId.reset();
    handOff.SelectedAnalystName = m_panel->analystText();
}

void FrmChang::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A child of the main window that is neither minimised nor maximised.
    widgets::ShowAsNormalSubWindow(this);
}

void FrmChang::closeEvent(QCloseEvent* event)
{
    // The open cell editor is finished first, so that a value still being typed is counted by
    // hasEdits(). If the user then keeps the changes, the event is ignored and the window stays
    // open.
    m_grid->finishEditing();
    if (m_grid->model()->hasEdits() && !widgets::ConfirmDiscardChanges()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

ChangeTab FrmChang::currentTab() const
{
    // The numbers follow the order of the addTab() calls in build(). Index 0 falls to the default,
    // as does -1, the index of a tab bar without a current tab.
    switch (tbsApp->currentIndex()) {
    case 1:
        return ChangeTab::Waiting;
    case 2:
        return ChangeTab::NotApproved;
    default:
        return ChangeTab::Approved;
    }
}

RequestKind FrmChang::currentKind() const
{
    return Option4->isChecked() ? RequestKind::Method : RequestKind::Result;
}

void FrmChang::cmd_st_search_Click()
{
    // A search asked for while one is running is dropped. The flag and the search button are both
    // restored by scope guards, so they also recover on the early return below and when an
    // exception passes through.
    if (m_searching)
        return;
    const QScopedValueRollback searching(m_searching, true);
    m_panel->cmd_st_search->setEnabled(false);
    const auto enableAgain = qScopeGuard([this] { m_panel->cmd_st_search->setEnabled(true); });

    std::optional<ChangeCriteria> criteria = m_panel->criteria();
    if (!criteria)
        return; // the rows shown stay
    // The panel knows nothing of the tabs, so tab and kind are added here before the search.
    criteria->tab = currentTab();
    criteria->kind = currentKind();
    widgets::RunAction(kErrorTitle, [&] {
        const widgets::BusyCursor busy;
        LoadChangeRequestRows(*criteria);
    });
    QWidget::setTabOrder(lst_App, m_panel->db_ST_staff);
}

// Fills the view that belongs to the tab and brings it to the front, then adjusts the count,
// buttons, focus and Check All to what was found.
void FrmChang::LoadChangeRequestRows(const ChangeCriteria& criteria)
{
    int found = 0;
    // Open editors are discarded before the pager replaces the rows under them. The old count is
    // cleared too, because the new one may arrive later through the pager's counted signal.
    if (criteria.tab == ChangeTab::Approved) {
        // The grid reads its lines a page of whole receive days at a time, newest first; the pager
        // shows their count after the first screen (at once when the first page holds them all).
        m_grid->delegate()->discardAll();
        m_listModel->clear();
        m_lists->setCurrentWidget(m_grid);
        Label6->clear();
        lblNoitem->clear();
        m_pager->search(std::make_shared<ApprovedLineSearch>(m_state.db(), criteria));
        m_pager->refresh();
        m_grid->view()->scrollToTop();
        // This is the number of rows read so far and not the total. It serves to tell an empty
        // result from a filled one; the total shown comes from the pager.
        found = m_grid->model()->rowCount();
    } else {
        db::Query rows = ChangeRequestLists(m_state.db()).rows(criteria);
        // The colour is set before the refill, so that the new rows are already shown with it.
        m_listModel->setStatusInRed(criteria.tab == ChangeTab::NotApproved);
        m_listModel->refill(rows);
        m_pager->search(nullptr); // no grid, and no late count of its lines
        m_lists->setCurrentWidget(lst_App);
        found = m_listModel->totalRows();
        showFound(found);
    }
    // The first search, made on opening, is exempt: with 0 rows it leaves the focus alone and, on
    // the Approved tab, enables the buttons. A later search with 0 rows disables them and moves
    // the focus to the staff box. Rows found on the other two tabs leave the buttons as they were.
    if (found == 0 && m_hasSearched) {
        m_state.handOff.SelectedLineId.reset();
        setSendButtons(false);
        m_panel->db_ST_staff->setFocus(Qt::OtherFocusReason);
    } else if (criteria.tab == ChangeTab::Approved) {
        setSendButtons(true);
    }
    // A new search starts with Check All off. setChecked() does not send clicked, so
    // chk_all_Click() does not run.
    chk_all->setChecked(false);
    m_hasSearched = true;
}

// Reached in two ways: from the pager's counted signal for the grid, and directly from
// LoadChangeRequestRows() for the plain list.
void FrmChang::showFound(qint64 found)
{
    Label6->setText(QString::number(found));
    lblNoitem->setText(QStringLiteral("%1 items").arg(found));
}

void FrmChang::setSendButtons(bool enabled)
{
    for (QToolButton* button : {cmd_fill, cmd_clear, cmd_save})
        button->setEnabled(enabled);
}

void FrmChang::tbsApp_Click()
{
    Frame1->setVisible(currentTab() != ChangeTab::Approved);
    cmd_st_search_Click();
}

void FrmChang::requestKindClicked()
{
    // On the Approved tab a change of kind does not search, so the grid and the edits in it stay.
    if (currentTab() != ChangeTab::Approved)
        cmd_st_search_Click();
}

void FrmChang::chk_all_Click()
{
    m_grid->tickAll(chk_all->isChecked());
}

void FrmChang::showEveryLineTicked()
{
    // The pager is asked and not the model, because the model may hold just the pages read so far.
    chk_all->setChecked(m_pager->everyRowMarked());
}

void FrmChang::cmd_clear_Click()
{
    m_grid->finishEditing();
    const widgets::BusyCursor busy;
    ChangeGridModel* model = m_grid->model();
    // Lines without a tick keep their edits. The rows are restored before the ticks are removed,
    // since the ticks decide which rows these are.
    for (const int row : model->tickedRows())
        model->restoreLoaded(row);
    // The ticks change once for all the rows, as after Fill, and Check All with them.
    model->setAllTicked(false);
    chk_all->setChecked(false);
}

bool FrmChang::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the request list opens the chosen request as a double click does.
    if (watched == lst_App && widgets::isEnterPress(event)) {
        if (m_listModel->totalRows() > 0)
            lst_App_DblClick();
        // Enter is consumed even when the list is empty, so it does not go on to the tree view.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmChang::cmd_fill_Click()
{
    m_grid->finishEditing();
    widgets::RunAction(kErrorTitle, [&] {
        ChangeLookups lookups(m_state.db());
        // Check All is cleared when fillInto() reports true; otherwise the box stays as it is.
        if (m_fill->fillInto(*m_grid->model(), lookups, m_state.db().serverNow().date()))
            chk_all->setChecked(false);
    });
}

void FrmChang::cmd_save_Click()
{
    // Finishing the editor first brings the cell being typed into the model before the requests
    // are built from it.
    m_grid->finishEditing();
    // The grid is searched afresh after a true result. On false it is left as it stands, so the
    // user can go on from the same edits.
    if (SendGridRequests(m_state, *m_grid->model(), m_methodIds))
        cmd_st_search_Click();
}

void FrmChang::lst_App_DblClick()
{
    // At most one request dialog is open: the one of the row chosen last.
    m_windows.close(shell::forms::FrmeditResult);
    m_windows.close(shell::forms::FrmEditMethod);
    // An empty list gives -1 without asking for the current index. The dialogs above are closed
    // even then.
    const int row = m_listModel->totalRows() > 0 ? m_listModel->rowOf(lst_App->currentIndex()) : -1;
    if (row < 0)
        return;
    const auto text = [&](const char* field) {
        return m_listModel->valueAt(row, QString::fromLatin1(field)).toString().trimmed();
    };
    // Text that is not a whole number gives nullopt, so a missing id stays distinct from an id of
    // 0.
    const auto id = [&](const char* field) -> std::optional<qint64> {
        bool ok = false;
        const qint64 value = text(field).toLongLong(&ok);
        return ok ? std::optional<qint64>(value) : std::nullopt;
    };
    const auto date = [&](const char* field) -> std::optional<QDate> {
        const QDate value = db::Query::toDate(m_listModel->valueAt(row, QString::fromLatin1(field)));
        return value.isValid() ? std::optional<QDate>(value) : std::nullopt;
    };
    // The hand-off must be complete before show(): FrmEditMethod takes its subject from it in the
    // constructor and loads from that at once.
    common::WindowHandOff& handOff = m_state.handOff;
    handOff.SelectedLineIsGroup = text("flag") == QLatin1String("g");
    handOff.SelectedLineId = id("item_id");
    handOff.SelectedItemName = text("test_item");
    // Keeps the first 8 characters: "12345678-01" becomes "12345678", and a shorter number stays
    // whole.
    handOff.SelectedSampleNo = text("sample_no").left(8);
    handOff.SelectedJobNo = text("batch_no");
    handOff.SelectedTestItemId = id("test_item_id");
    handOff.EditLineResult = text("result");
    handOff.EditLineUnit = text("unit");
    handOff.EditLineLod = common::FormatTrimZeros(text("mdl"));
    handOff.EditLineLoq = common::FormatTrimZeros(text("loq"));
    handOff.EditLineCommenceDate = date("commence_date");
    handOff.EditLineResultDate = date("result_date");
    handOff.EditLineUValue = common::FormatTrimZeros(text("u_value"));
    handOff.EditLineRemarks = text("remarks");
    handOff.EditLineStatus = workflow::StatusCodeToText(text("status"));
    handOff.EditLineStatusCode = text("line_status");
    handOff.EditLineMethod = text("method_detail");
    handOff.EditLineMethodId = id("method_id");
    // The dialog decides by this index what to load: FrmEditMethod looks for a pending request on
    // 1, the waiting tab, and takes the line's own method on the others.
    handOff.ChangeRequestTab = tbsApp->currentIndex();
    const bool fromRequests = currentTab() != ChangeTab::Approved;
    if (currentKind() == RequestKind::Result) {
        // If show() does not return a dialog of this type, the cast gives null and nothing is
        // connected.
        if (auto* dialog = qobject_cast<FrmeditResult*>(m_windows.show(shell::forms::FrmeditResult))) {
            if (fromRequests)
                dialog->showOnly();
            connect(dialog, &FrmeditResult::finished, this, &FrmChang::cmd_st_search_Click);
        }
    } else if (auto* dialog = qobject_cast<FrmEditMethod*>(m_windows.show(shell::forms::FrmEditMethod))) {
        // The note from the list is passed along, but FrmEditMethod uses it on the denied tab and
        // not on the waiting one, where it loads the note of the pending request itself.
        if (fromRequests)
            dialog->showOnly(text("remarks"));
        connect(dialog, &FrmEditMethod::finished, this, &FrmChang::cmd_st_search_Click);
    }
}

} // namespace pelmora::changes::ui
