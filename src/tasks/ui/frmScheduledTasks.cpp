/*
 * Fills a list of task lines from a panel of filter boxes and opens other windows on the chosen
 * line. A search checks the boxes, builds a filter, loads the first page through the pager and
 * sorter, then sets the buttons from the user's rights. The filter that filled the list stays in
 * m_shown, and the Result, Change and double click handlers check rights against it rather than
 * against the boxes. m_rowChosen records whether the user picked a row since the last fill, which
 * Change, Details and View PDF ask for first. A stored result or a changed analyst runs the search
 * again.
 */
#include "tasks/ui/frmScheduledTasks.h"

#include "common/AppState.h"
#include "db/Database.h"
#include "shell/FormNames.h"
#include "shell/ReportOpening.h"
#include "shell/WindowRegistry.h"
#include "tasks/AnalystChange.h"
#include "tasks/JobAssignmentPrint.h"
#include "tasks/ResultSubject.h"
#include "tasks/TaskLookups.h"
#include "tasks/TaskQuery.h"
#include "tasks/TaskStatusChoices.h"
#include "tasks/ui/TaskFilterPanel.h"
#include "tasks/ui/TaskListModel.h"
#include "widgets/BusyCursor.h"
#include "widgets/EnterAction.h"
#include "widgets/EnterKey.h"
#include "widgets/EnterToTab.h"
#include "widgets/FieldCheck.h"
#include "widgets/FormParts.h"
#include "widgets/ListPager.h"
#include "widgets/ListSortProxy.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ProgramFont.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"
#include "widgets/ScreenRefresh.h"
#include "widgets/Twips.h"
#include "workflow/IsoMarkTexts.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <memory>

namespace pelmora::tasks::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Scheduled Tasks");

// The caption would stay hidden without the button style, since a tool button shows only its icon
// by default.
QToolButton* rowButton(const char* name, const QString& caption, QStyle::StandardPixmap icon, QWidget* owner)
{
    auto* button = widgets::pictureButton(owner, name, icon, {}, QSize(63, 50));
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return button;
}

} // namespace

// build() has to run before Form_Load(), which fills the widgets that build() creates and ends
// with a first search. That search therefore runs inside the constructor, before the window is
// shown.
frmScheduledTasks::frmScheduledTasks(shell::WindowContext& context)
    : m_state(context.state), m_windows(context.windows), m_rights(context.state.db())
{
    setWindowTitle(QStringLiteral("Scheduled Tasks"));
    build();
    Form_Load();
}

void frmScheduledTasks::build()
{
    setFont(widgets::boldFormFont());

    auto* banner = new QLabel(QStringLiteral("Scheduled Tasks"));
    banner->setObjectName(QStringLiteral("picBanner"));
    banner->setStyleSheet(QStringLiteral("background: #1F4E79; color: white; font-size: 13pt; padding: 6px"));

    m_panel = new TaskFilterPanel(this);
    m_panel->setObjectName(QStringLiteral("TaskFilterPanel"));

    lst_task = new QTreeView;
    lst_task->setObjectName(QStringLiteral("lst_task"));
    lst_task->setSelectionMode(QAbstractItemView::SingleSelection);
    lst_task->setSelectionBehavior(QAbstractItemView::SelectRows);
    lst_task->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lst_task->setFont(widgets::formFont());
    m_model = new TaskListModel(this);
    // The list is read a page at a time in the order of its sorted column; the ISO marks of each
    // page's lines are read with it.
    m_pager = new widgets::ListPager(*m_model, QStringLiteral("task list"), kErrorTitle);
    // The count reaches the labels by this signal, so showCount() is not called directly from the
    // load.
    connect(m_pager, &widgets::ListPager::counted, this, &frmScheduledTasks::showCount);
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { readMarks(first, last); });
    // A header click puts the first page in the new order in place of the rows at once.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // A model reset does not emit rowsInserted, so the rows it brings need their marks read
        // here. The test keeps an empty list from asking for the range 0 to -1.
        if (m_model->rowCount() > 0)
            readMarks(0, m_model->rowCount() - 1);
    });
    m_model->showIn(lst_task, m_sorter);

    Label6 = new QLabel;
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setFrameShape(QFrame::Box);
    Label6->setMinimumWidth(60);
    Label6->setStyleSheet(QStringLiteral("color: #800000"));
    Label12 = widgets::redLabel(this, "Label12",
                                QStringLiteral("* In case backup or change chemist, please select chemist name"));
    // Stays hidden until Form_Load() knows the user's role.
    Label12->setVisible(false);
    lblNoitem = widgets::redLabel(this, "lblNoitem");

    cmd_st_analysts = rowButton("cmd_st_analysts", QStringLiteral("Change"), QStyle::SP_BrowserReload, this);
    Command2 = rowButton("Command2", QStringLiteral("Muti-task"), QStyle::SP_FileDialogListView, this);
    cmd_ST_sample = rowButton("cmd_ST_sample", QStringLiteral("Details"), QStyle::SP_FileDialogInfoView, this);
    cmd_view_PDF = rowButton("cmd_view_PDF", QStringLiteral("View PDF"), QStyle::SP_FileIcon, this);
    cmd_st_result = rowButton("cmd_st_result", QStringLiteral("Result"), QStyle::SP_DialogApplyButton, this);
    Command1 = rowButton("Command1", QStringLiteral("Print"), QStyle::SP_DialogSaveButton, this);

    auto* counts = new QHBoxLayout;
    counts->addWidget(Label12);
    counts->addStretch();
    counts->addWidget(new QLabel(QStringLiteral("Total Items :")));
    counts->addWidget(Label6);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblNoitem);
    buttons->addStretch();
    for (QToolButton* button : {cmd_st_analysts, Command2, cmd_ST_sample, cmd_view_PDF, cmd_st_result, Command1})
        buttons->addWidget(button);

    auto* footer = new QLabel(QStringLiteral(":: Laboratory Information Management System ::"));
    footer->setAlignment(Qt::AlignCenter);

    // The banner, the list and the other widgets made without a parent become children of this
    // form when the layouts take them, and are deleted with it. The tab order below needs this
    // done first, because it can only link widgets of the same window.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addWidget(m_panel);
    layout->addLayout(counts);
    layout->addWidget(lst_task, 1);
    layout->addLayout(buttons);
    layout->addWidget(footer);
    resize(900, 600);

    // The list comes first in the tab order, then the filter rows, then the buttons.
    QWidget::setTabOrder(lst_task, m_panel->db_ST_staff);

    // Enter: searches in the batch, sample and item boxes; moves on in the other boxes.
    auto* enterSearches = new widgets::EnterAction([this] { cmd_st_search_Click(); }, this);
    // The casts give the braced list a single element type, without which the loop would not
    // compile for boxes of different classes.
    for (QWidget* box : {static_cast<QWidget*>(m_panel->msk_batch_no), static_cast<QWidget*>(m_panel->msk_sample_no),
                         static_cast<QWidget*>(m_panel->db_item_maintance)})
        enterSearches->watch(box);
    auto* enterToTab = new widgets::EnterToTab(this);
    // The box and its line edit are both watched. The three boxes have to be editable, since
    // lineEdit() returns null for a combo box that is not.
    for (QComboBox* box : {m_panel->cbo_task_status, m_panel->db_ST_staff, m_panel->db_Method}) {
        enterToTab->watch(box);
        enterToTab->watch(box->lineEdit());
    }
    for (QWidget* field : {static_cast<QWidget*>(m_panel->msk_ST_FRec), static_cast<QWidget*>(m_panel->msk_ST_TRec),
                           static_cast<QWidget*>(cmd_st_analysts)})
        enterToTab->watch(field);
    // The search button searches when the keyboard brings the focus to it.
    m_panel->cmd_st_search->installEventFilter(this);

    connect(m_panel->cmd_st_search, &QToolButton::clicked, this, &frmScheduledTasks::cmd_st_search_Click);
    // A click counts as choosing a row only while the list has rows.
    connect(lst_task, &QTreeView::clicked, this, [this] { m_rowChosen = m_model->totalRows() > 0; });
    connect(lst_task, &QTreeView::doubleClicked, this, &frmScheduledTasks::lst_task_DblClick);
    lst_task->installEventFilter(this);
    // Connected after the model was put in the list, because a view gets a new selection model
    // with each model set on it. The focus test lets keyboard moves count as a choice, while a
    // current row that changes when the focus is elsewhere does not.
    connect(lst_task->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && lst_task->hasFocus())
                    m_rowChosen = true;
            });
    connect(cmd_st_result, &QToolButton::clicked, this, &frmScheduledTasks::cmd_st_result_Click);
    connect(cmd_st_analysts, &QToolButton::clicked, this, &frmScheduledTasks::cmd_st_analysts_Click);
    connect(Command2, &QToolButton::clicked, this, &frmScheduledTasks::Command2_Click);
    connect(cmd_ST_sample, &QToolButton::clicked, this, &frmScheduledTasks::cmd_ST_sample_Click);
    connect(cmd_view_PDF, &QToolButton::clicked, this, &frmScheduledTasks::cmd_view_PDF_Click);
    connect(Command1, &QToolButton::clicked, this, &frmScheduledTasks::Command1_Click);
}

// The boxes are filled first and the sort order is set next, because the search at the end reads
// the boxes and LoadTaskList() keeps whatever order the sorter has. The panel is given the
// database server's time, not the clock of this computer.
void frmScheduledTasks::Form_Load()
{
    TaskLookups lookups(m_state.db());
    m_panel->load(lookups, m_state.CurrentStaffName, m_state.CurrentRoleCode,
                  TaskListStatusChoices(m_state.CurrentRoleCode), m_state.db().serverNow());
    const common::Role role = m_state.CurrentRoleCode;
    Label12->setVisible(role == common::Role::SectionManager || role == common::Role::SystemSupport);
    applyRoleColumns();
    // The list starts in the order of its sample IDs, ascending.
    m_sorter.SortBy(TaskListModel::SampleId, Qt::AscendingOrder);
    cmd_st_search_Click();
}

// Built afresh from the application state for each rights check, so a check uses the role, staff
// ID and section of that moment.
TaskUser frmScheduledTasks::user() const
{
    return {m_state.CurrentRoleCode, m_state.CurrentStaffId, m_state.CurrentSectionId};
}

// Hides the DocAmt column for a chemist and shows it for other roles. It runs at load, before each
// fill and after the window is shown, so a restored layout cannot leave the column visible to a
// chemist.
void frmScheduledTasks::applyRoleColumns()
{
    lst_task->setColumnHidden(TaskListModel::DocAmt, m_state.CurrentRoleCode == common::Role::Chemist);
}

void frmScheduledTasks::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window's remembered list layout is restored as it is shown; the role's columns win.
    QTimer::singleShot(0, this, &frmScheduledTasks::applyRoleColumns);
}

bool frmScheduledTasks::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the list acts as a double click on its row.
    if (watched == lst_task && widgets::isEnterPress(event)) {
        // Enter is consumed even when the list is empty, so the view never handles it itself.
        if (m_model->totalRows() > 0)
            lst_task_DblClick();
        return true;
    }
    // Only Tab and Shift+Tab start a search; focus that arrives for another reason, such as the
    // window becoming active, does not. The zero timer lets the focus change finish first, because
    // the search disables this very button.
    if (watched == m_panel->cmd_st_search && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            QTimer::singleShot(0, this, &frmScheduledTasks::cmd_st_search_Click);
    }
    return QWidget::eventFilter(watched, event);
}

void frmScheduledTasks::cmd_st_search_Click()
{
    // A second call while a search is still running, for example from events handled during the
    // load, returns here. The flag and the button are both restored on every way out, including
    // the early returns below.
    if (m_searching)
        return;
    const QScopedValueRollback searching(m_searching, true);
    m_panel->cmd_st_search->setEnabled(false);
    const auto enableAgain = qScopeGuard([this] { m_panel->cmd_st_search->setEnabled(true); });

    // The first failing check ends the search, and the list keeps its rows and m_shown. A bad from
    // date leaves the buttons alone too, while a bad to date still updates them.
    widgets::FieldCheck check;
    TaskFilterPanel::ReceiveDates dates;
    dates.from = m_panel->fromDate(check);
    if (!check.passed())
        return;
    dates.to = m_panel->toDate(check);
    if (!check.passed()) {
        // No list, but the buttons follow the boxes as they stand.
        widgets::RunAction(kErrorTitle, [&] { applyButtonRights(m_panel->searchScope()); });
        return;
    }
    const std::optional<TaskFilter> filter = m_panel->filter(dates, check);
    if (!filter)
        return;
    // The rights are applied after the load because showWhetherFound() switches Result and Change
    // by rows found alone. The rights have the last word on those two, while Details keeps what
    // showWhetherFound() set.
    widgets::RunAction(kErrorTitle, [&] {
        LoadTaskList(*filter);
        applyButtonRights(TaskSearchScope::of(*filter));
    });
}

void frmScheduledTasks::RefreshTaskList()
{
    const widgets::ScreenRefresh refresh;
    cmd_st_search_Click();
    // Cleared here as well as in LoadTaskList(), because a search stopped by a failed check never
    // gets that far and would leave the old choice standing.
    m_rowChosen = false;
}

void frmScheduledTasks::LoadTaskList(const TaskFilter& filter)
{
    const widgets::BusyCursor busy;
    applyRoleColumns();
    m_rowChosen = false;
    // This shared pointer keeps the query alive to the end of the method, so comparing its address
    // below tells reliably whether the list shows this search or an earlier one.
    const auto search = std::make_shared<TaskQuery>(m_state.db(), filter);
    // This hands over the query, and the sort that follows brings in the first page. A negative
    // sort column is raised to 0 there, so the list always has a column to sort by.
    m_pager->search(search);
    // The first page in the list's current order; the count follows the first screen. A search
    // that failed or was cancelled has said so, and the list shows the search before.
    m_sorter.SortBy(std::max(m_sorter.currentColumn(), 0), m_sorter.currentOrder());
    if (!m_pager->shows(search.get()))
        return;
    // Set only once the new rows are in the list. Were it set earlier, a failed search would leave
    // old rows to be judged by the rights of a filter that never filled the list.
    m_shown = filter;
    // Without a count the labels are emptied, so the number from the search before does not stand
    // beside the new rows.
    if (!m_pager->count()) {
        Label6->clear();
        lblNoitem->clear();
    }
    showWhetherFound(m_model->totalRows() > 0);
}

// A count of 5 gives "Found : 5 items". A count of 0 gives "0 item" once a fill has completed, but
// "Found : 0 items" while m_filledOnce is still false.
void frmScheduledTasks::showCount(qint64 found)
{
    Label6->setText(QString::number(found));
    lblNoitem->setText(found == 0 && m_filledOnce ? QStringLiteral("0 item")
                                                  : QStringLiteral("Found : %1 items").arg(found));
}

// An empty result disables the three row buttons, tells the user and moves the focus to the
// analyst box. The very first fill takes the other branch whatever it found, so opening the window
// raises no message.
void frmScheduledTasks::showWhetherFound(bool found)
{
    if (!found && m_filledOnce) {
        for (QToolButton* button : {cmd_st_analysts, cmd_ST_sample, cmd_st_result})
            button->setEnabled(false);
        widgets::TellNotFound({QStringLiteral("Result "), QStringLiteral(" Search items not found  "),
                               widgets::MessageKind::Information});
        m_panel->db_ST_staff->setFocus(Qt::OtherFocusReason);
    } else {
        for (QToolButton* button : {cmd_st_analysts, cmd_ST_sample, cmd_st_result})
            button->setEnabled(true);
    }
    m_filledOnce = true;
}

// Both ends of the range are included. Group lines and detail lines are looked up separately, as
// their marks belong to different owners, and the two results are then added to the model
// together.
void frmScheduledTasks::readMarks(int first, int last)
{
    db::Database& db = m_state.db();
    m_model->addMarks(
        workflow::ReadIsoMarkTexts(db, workflow::IsoMarkOwner::GroupLine, m_model->lineIds(true, first, last)),
        workflow::ReadIsoMarkTexts(db, workflow::IsoMarkOwner::DetailLine, m_model->lineIds(false, first, last)));
}

void frmScheduledTasks::applyButtonRights(const TaskSearchScope& search)
{
    const TaskListButtons buttons = m_rights.taskListButtons(user(), search);
    cmd_st_result->setEnabled(buttons.result);
    cmd_st_analysts->setEnabled(buttons.change);
}

// Gives nothing when the list is empty or no row is current, so callers must test the result
// before using it. The row is the model's, as valueAt() expects, not the view's index.
std::optional<int> frmScheduledTasks::currentRow() const
{
    if (m_model->totalRows() == 0)
        return std::nullopt;
    const int row = m_model->rowOf(lst_task->currentIndex());
    return row < 0 ? std::nullopt : std::optional<int>(row);
}

// A null value comes back as an empty string. Trimming lets callers compare codes such as "g" or
// test for emptiness without regard to surrounding blanks.
QString frmScheduledTasks::rowText(int row, const char* field) const
{
    return m_model->valueAt(row, QString::fromLatin1(field)).toString().trimmed();
}

TaskRowState frmScheduledTasks::rowState(int row) const
{
    // A missing analyst is passed on as no value. Converted directly, a null would become 0 and
    // look like an analyst with that ID.
    const QVariant analyst = m_model->valueAt(row, QStringLiteral("analyst_id"));
    return {analyst.isValid() && !analyst.isNull() ? std::optional<qint64>(analyst.toLongLong()) : std::nullopt,
            rowText(row, "status")};
}

ManagerFlags frmScheduledTasks::managerFlags() const
{
    return {m_state.ManagerFlag, m_state.SectionManagerFlag, m_state.LabManagerFlag};
}

void frmScheduledTasks::refuseResult(const QString& text)
{
    widgets::tell({QStringLiteral(" Alert "), text, widgets::MessageKind::Warning});
    lst_task->setFocus(Qt::OtherFocusReason);
}

void frmScheduledTasks::cmd_st_result_Click()
{
    const std::optional<int> row = currentRow();
    if (!row || !m_shown)
        return;
    // The rights of the list that is shown: the button's, then the row's.
    const TaskSearchScope search = TaskSearchScope::of(*m_shown);
    // Starts as Refused, so a user without the button's right is refused even though
    // resultButton() is never asked. An error during the check ends the click instead, without the
    // refusal text.
    ResultOpening opening = ResultOpening::Refused;
    if (!widgets::RunAction(kErrorTitle, [&] {
            if (m_rights.taskListButtons(user(), search).result)
                opening = m_rights.resultButton(user(), managerFlags(), search, rowState(*row));
        }))
        return;
    // A refusal for an approved result shows two messages, this specific one and then the general
    // one below.
    if (opening == ResultOpening::RefusedApprovedResult)
        widgets::WarnCannotFillResult();
    if (opening != ResultOpening::Open) {
        refuseResult(QStringLiteral("You can not enter result "));
        return;
    }
    openResultEntry(*row);
}

void frmScheduledTasks::lst_task_DblClick()
{
    const std::optional<int> row = currentRow();
    // A list searched for the status "SE" alone ignores the double click without a message. With
    // "SE" and a second status the lists differ, and the rights check decides.
    if (!row || !m_shown || m_shown->statuses == QStringList{QStringLiteral("SE")})
        return;
    // Enter also leads here without a mouse click, so the row is marked as chosen explicitly.
    m_rowChosen = true;
    bool allowed = false;
    if (!widgets::RunAction(kErrorTitle, [&] {
            allowed = m_rights.listOpensResult(user(), TaskSearchScope::of(*m_shown), rowState(*row));
        }))
        return;
    if (!allowed) {
        refuseResult(QStringLiteral("You can not enter result   "));
        return;
    }
    openResultEntry(*row);
}

void frmScheduledTasks::openResultEntry(int row)
{
    ResultSubject subject;
    // The line is named by its ID together with its kind. An item_id of 40 with flag "g" gives
    // {40, true}, and with another flag {40, false}.
    subject.line = {m_model->valueAt(row, QStringLiteral("item_id")).toLongLong(),
                    rowText(row, "flag") == QLatin1String("g")};
    subject.sampleNo = rowText(row, "sample_no");
    subject.jobNo = rowText(row, "batch_no");
    subject.itemName = rowText(row, "test_item");
    subject.isoText = m_model->shownText(row, TaskListModel::Iso);
    subject.statusCode = rowText(row, "status");
    const QDate received = m_model->valueAt(row, QStringLiteral("receive_date")).toDate();
    // A row without a valid receive date leaves the subject's date unset.
    if (received.isValid())
        subject.receiveDate = received;
    std::any reply;
    // The dialog is accepted only when a result was stored, so cancelling it leaves the list, its
    // order and the chosen row untouched.
    if (m_windows.showModal(shell::forms::frmResultSample, subject, reply))
        RefreshTaskList();
}

void frmScheduledTasks::cmd_st_analysts_Click()
{
    if (!m_rowChosen) {
        widgets::tell(
            {QStringLiteral("Warnning"), QStringLiteral(" Please select items  "), widgets::MessageKind::Information});
        return;
    }
    const std::optional<int> row = currentRow();
    if (!row || !m_shown)
        return;
    // Stays false if the rights check fails with an error, so the result of RunAction needs no
    // test of its own here.
    bool allowed = false;
    widgets::RunAction(kErrorTitle,
                       [&] { allowed = m_rights.taskListButtons(user(), TaskSearchScope::of(*m_shown)).change; });
    if (!allowed)
        return;
    AnalystChangeSubject subject;
    subject.line = {m_model->valueAt(*row, QStringLiteral("item_id")).toLongLong(),
                    rowText(*row, "flag") == QLatin1String("g")};
    subject.sampleNo = rowText(*row, "sample_no");
    subject.currentAnalyst = m_panel->analystText();
    std::any reply;
    if (m_windows.showModal(shell::forms::FrmChangeAnalysts, subject, reply))
        RefreshTaskList();
}

void frmScheduledTasks::Command2_Click()
{
    // The multi-row window opens beside the list, centred a little low over the main window's area,
    // but never lower than the area shows whole.
    QWidget* window = m_windows.show(shell::forms::frmmuti_task);
    auto* sub = window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
    // Twips are 1/1440 inch, so 110 of them are about 7 pixels at 96 dpi. In an area 600 high, a
    // window 500 high gets min(50 + 7, 100) = 57 as its top, and one 596 high gets min(2 + 7, 4) =
    // 4. A window larger than the area would get a negative position, which is raised to 0 to keep
    // its title bar reachable.
    if (sub && sub->mdiArea()) {
        const QSize area = sub->mdiArea()->viewport()->size();
        const int lowestTop = area.height() - sub->height();
        const int top = std::min((area.height() - sub->height()) / 2 + widgets::heightOfTwips(110, sub), lowestTop);
        sub->move(std::max(0, (area.width() - sub->width()) / 2), std::max(0, top));
    }
}

void frmScheduledTasks::cmd_ST_sample_Click()
{
    if (!m_rowChosen) {
        widgets::tell(
            {QStringLiteral("Warnning"), QStringLiteral(" Please select items  "), widgets::MessageKind::Information});
        return;
    }
    const std::optional<int> row = currentRow();
    if (!row || rowText(*row, "batch_no").isEmpty())
        return;
    // The window is opened without a subject and the row travels in the shared hand-off, so these
    // fields must be filled before showModal().
    common::WindowHandOff& handOff = m_state.handOff;
    handOff.SelectedSampleRegisId = m_model->valueAt(*row, QStringLiteral("id")).toLongLong();
    handOff.SelectedSampleNo = rowText(*row, "sample_no");
    handOff.SelectedJobNo = rowText(*row, "batch_no");
    m_windows.showModal(shell::forms::frmShowreport);
}

void frmScheduledTasks::cmd_view_PDF_Click()
{
    if (!m_rowChosen) {
        widgets::ShowWarning(QStringLiteral(" Please select items  "));
        return;
    }
    const std::optional<int> row = currentRow();
    if (!row || rowText(*row, "batch_no").isEmpty())
        return;
    common::WindowHandOff& handOff = m_state.handOff;
    // The PDF search is given job_batch_no, a different field from the batch_no tested above.
    handOff.PdfSearchBatchNo = rowText(*row, "job_batch_no");
    handOff.SelectedSampleNo = rowText(*row, "sample_no");
    handOff.PdfSearchMethod = rowText(*row, "method_id");
    handOff.PdfSearchAnalyst = rowText(*row, "analysts_staff");
    m_windows.showModal(shell::forms::frmViewPDF);
}

// Prints from the boxes as they stand now, not from m_shown, so the report can differ from the
// list if a box was changed since the search. Nothing opens when printFilter() gives no filter.
void frmScheduledTasks::Command1_Click()
{
    widgets::FieldCheck check;
    TaskFilterPanel::ReceiveDates dates;
    dates.from = m_panel->fromDate(check);
    dates.to = m_panel->toDate(check);
    const std::optional<TaskFilter> filter = m_panel->printFilter(dates, check);
    if (!filter)
        return;
    shell::ShowReport(m_state, JobAssignmentPrint::document(*filter, m_panel->analystText(), m_panel->jobTypeText()),
                      shell::ReportDestination::Viewer);
}

} // namespace pelmora::tasks::ui
