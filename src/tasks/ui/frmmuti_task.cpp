/*
 * Runs a window in which many task lines are searched, filled in and saved together. The
 * constructor builds the controls, loads their lists and runs a first search. Each search turns
 * the filter panel into a TaskFilter, refills the grid model and keeps the filter in m_shown, from
 * which the edit rights in m_gridRights are worked out. Save, fill and clear test those rights and
 * finish an open cell editor before they touch the model, so that typed text is not missed.
 * Remarks, details and PDF pass the current row through the hand-off in the application state,
 * which has to be filled before the modal window opens.
 */
#include "tasks/ui/frmmuti_task.h"

#include "common/AppState.h"
#include "common/DateTexts.h"
#include "common/ServerDates.h"
#include "common/ValueChecks.h"
#include "db/Database.h"
#include "shell/FormNames.h"
#include "shell/ReportOpening.h"
#include "shell/WindowRegistry.h"
#include "tasks/JobAssignmentPrint.h"
#include "tasks/ResultStore.h"
#include "tasks/TaskIsoLinks.h"
#include "tasks/TaskLookups.h"
#include "tasks/TaskQuery.h"
#include "tasks/TaskStatusChoices.h"
#include "tasks/ui/TaskFilterPanel.h"
#include "tasks/ui/TaskGridDelegate.h"
#include "tasks/ui/TaskGridModel.h"
#include "widgets/BusyCursor.h"
#include "widgets/EnterAction.h"
#include "widgets/EnterToTab.h"
#include "widgets/FieldCheck.h"
#include "widgets/FormParts.h"
#include "widgets/MarkedGridEditing.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/ProgramFont.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"
#include "widgets/ScreenRefresh.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelmora::tasks::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Scheduled Tasks");

} // namespace

frmmuti_task::frmmuti_task(shell::WindowContext& context)
    : m_state(context.state), m_windows(context.windows), m_rights(context.state.db())
{
    setWindowTitle(QStringLiteral("Scheduled Tasks"));
    // The order matters: Form_Load() fills the widgets and the model that build() creates.
    build();
    Form_Load();
}

void frmmuti_task::build()
{
    setFont(widgets::boldFormFont());

    m_panel = new TaskFilterPanel(this);
    m_panel->setObjectName(QStringLiteral("TaskFilterPanel"));
    // Here the status is a fixed list and a job type may be typed.
    m_panel->cbo_task_status->setEditable(false);
    m_panel->cbojobtype->setEditable(true);
    m_panel->cbojobtype->setInsertPolicy(QComboBox::NoInsert);

    lbltotal = widgets::named(new QLabel, "lbltotal");
    Label10 = widgets::redLabel(
        this, "Label10", QStringLiteral("* In case backup, please select chemist name.   Limit display 8332 items."));
    // Stays hidden until Form_Load() has looked at the user's role.
    Label10->setVisible(false);

    lst_lab_manager1 = widgets::named(new QTreeWidget, "lst_lab_manager1");
    lst_lab_manager1->setHeaderLabels({QStringLiteral("id"), QStringLiteral("ISO")});
    // Column 0 carries the mark's id as text; cmd_iso_save_Click() reads it back from there.
    lst_lab_manager1->setColumnHidden(0, true);
    lst_lab_manager1->setRootIsDecorated(false);
    lst_lab_manager1->setFixedWidth(160);
    // The marks list takes the height of the filters beside it, so that the grid keeps the rest.
    lst_lab_manager1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    // The Ignored policy makes the layout disregard the size hint, so this minimum is what keeps
    // the list from being squeezed away.
    lst_lab_manager1->setMinimumHeight(90);

    fg = widgets::named(new QTableView, "fg");
    m_model = new TaskGridModel(this);
    fg->setModel(m_model);
    m_delegate = new TaskGridDelegate(m_model, this);
    // The helper reports the cell that was acted on; actOnCell() decides, and calls the helper
    // again to open the editor.
    m_editing = new widgets::MarkedGridEditing(
        fg, m_model, m_delegate, [this](const QModelIndex& cell, bool byClick) { actOnCell(cell, byClick); });

    Check1 = widgets::named(new QCheckBox(QStringLiteral("Check All")), "Check1");
    dbresult = widgets::named(new QComboBox, "dbresult");
    dbresult->setEditable(true);
    dbresult->setInsertPolicy(QComboBox::NoInsert);
    dbunit = widgets::named(new QComboBox, "dbunit");
    dbunit->setEditable(true);
    // Typed text never becomes an entry, so the positions in the list stay fixed;
    // cmd_resultall_Click() relies on them.
    dbunit->setInsertPolicy(QComboBox::NoInsert);
    msk_com_date = widgets::named(new QLineEdit, "msk_com_date");
    widgets::SetUpMaskedBox(msk_com_date, widgets::kDateMask);
    msk_com_date->setFixedWidth(90);

    cmd_resultall = widgets::pictureButton(this, "cmd_resultall", QStyle::SP_ArrowDown,
                                           QStringLiteral("Fill the marked rows"), widgets::kGridButtonSize);
    Command2 = widgets::pictureButton(this, "Command2", QStyle::SP_DialogResetButton,
                                      QStringLiteral("Clear the marked rows"), widgets::kGridButtonSize);
    Command3 = widgets::pictureButton(this, "Command3", QStyle::SP_DialogSaveButton, QStringLiteral("Save"),
                                      widgets::kGridButtonSize);
    Command5 = widgets::pictureButton(this, "Command5", QStyle::SP_FileDialogDetailedView, QStringLiteral("Remarks"),
                                      widgets::kGridButtonSize);
    cmd_ST_sample = widgets::pictureButton(this, "cmd_ST_sample", QStyle::SP_FileDialogInfoView,
                                           QStringLiteral("Details"), widgets::kGridButtonSize);
    cmd_view_pdf = widgets::pictureButton(this, "cmd_view_pdf", QStyle::SP_FileIcon, QStringLiteral("View PDF"),
                                          widgets::kGridButtonSize);
    Command1 = widgets::pictureButton(this, "Command1", QStyle::SP_DialogApplyButton, QStringLiteral("Print"),
                                      widgets::kGridButtonSize);
    Command4 = widgets::pictureButton(this, "Command4", QStyle::SP_DialogCloseButton, QStringLiteral("Close"),
                                      widgets::kGridButtonSize);
    cmd_iso_save = widgets::named(new QToolButton, "cmd_iso_save");
    cmd_iso_save->setText(QStringLiteral("SAVE"));

    auto* isoColumn = new QVBoxLayout;
    isoColumn->addWidget(lst_lab_manager1, 1);
    isoColumn->addWidget(cmd_iso_save, 0, Qt::AlignRight);
    auto* top = new QHBoxLayout;
    top->addWidget(m_panel, 1);
    top->addLayout(isoColumn);
    auto* counts = new QHBoxLayout;
    counts->addWidget(Label10);
    counts->addStretch();
    counts->addWidget(new QLabel(QStringLiteral("Total :")));
    counts->addWidget(lbltotal);
    auto* fillAll = new QHBoxLayout;
    fillAll->addWidget(Check1);
    fillAll->addSpacing(12);
    fillAll->addWidget(new QLabel(QStringLiteral("Result :")));
    fillAll->addWidget(dbresult);
    fillAll->addWidget(new QLabel(QStringLiteral("Unit :")));
    fillAll->addWidget(dbunit);
    fillAll->addWidget(new QLabel(QStringLiteral("Commenced Date :")));
    fillAll->addWidget(msk_com_date);
    fillAll->addStretch();
    for (QToolButton* button :
         {cmd_resultall, Command2, Command3, Command5, cmd_ST_sample, cmd_view_pdf, Command1, Command4})
        fillAll->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(counts);
    layout->addWidget(fg, 1);
    layout->addLayout(fillAll);
    resize(1100, 640);

    // Enter searches in the filter boxes; in the analyst box it searches and moves on.
    auto* enterSearches = new widgets::EnterAction([this] { cmd_st_search_Click(); }, this);
    // The casts give the braced list a single element type, which the loop needs because the boxes
    // are of different classes.
    for (QWidget* box : {static_cast<QWidget*>(m_panel->cbo_task_status), static_cast<QWidget*>(m_panel->cbojobtype),
                         static_cast<QWidget*>(m_panel->db_item_maintance), static_cast<QWidget*>(m_panel->db_Method),
                         static_cast<QWidget*>(m_panel->msk_batch_no), static_cast<QWidget*>(m_panel->msk_sample_no),
                         static_cast<QWidget*>(m_panel->msk_ST_FRec), static_cast<QWidget*>(m_panel->msk_ST_TRec)})
        enterSearches->watch(box);
    auto* enterSearchesAndMoves = new widgets::EnterAction(
        [this] {
            // Search first, then move: an empty result puts the focus back into this box and would
            // undo an earlier move.
            cmd_st_search_Click();
            m_panel->db_ST_staff->nextInFocusChain()->setFocus(Qt::TabFocusReason);
        },
        this);
    enterSearchesAndMoves->watch(m_panel->db_ST_staff);
    auto* enterToTab = new widgets::EnterToTab(this);
    for (QComboBox* box : {dbresult, dbunit}) {
        enterToTab->watch(box);
        enterToTab->watch(box->lineEdit());
    }
    // These two filters feed eventFilter(), which reacts to the focus entering the search button
    // and entering or leaving the status box.
    m_panel->cmd_st_search->installEventFilter(this);
    m_panel->cbo_task_status->installEventFilter(this);

    connect(m_panel->cmd_st_search, &QToolButton::clicked, this, &frmmuti_task::cmd_st_search_Click);
    // activated also fires when the user picks the entry that is already current, so the text is
    // compared with the remembered one. Going from A to B searches and remembers B; picking B
    // again does nothing. While no text has been remembered, no search starts.
    connect(m_panel->cbo_task_status, &QComboBox::activated, this, [this] {
        if (!m_statusOnFocus.isEmpty() && m_panel->statusText() != m_statusOnFocus) {
            m_statusOnFocus = m_panel->statusText();
            cmd_st_search_Click();
        }
    });
    // toggled fires for changes made in code too, so the setChecked(false) after a search or a
    // fill also takes the marks off when the box was ticked.
    connect(Check1, &QCheckBox::toggled, m_model, &TaskGridModel::setAllMarked);
    connect(Command3, &QToolButton::clicked, this, &frmmuti_task::Command3_Click);
    connect(cmd_resultall, &QToolButton::clicked, this, &frmmuti_task::cmd_resultall_Click);
    connect(Command2, &QToolButton::clicked, this, &frmmuti_task::Command2_Click);
    connect(cmd_iso_save, &QToolButton::clicked, this, &frmmuti_task::cmd_iso_save_Click);
    connect(Command5, &QToolButton::clicked, this, &frmmuti_task::Command5_Click);
    // The clear is the window's cancel button: Esc presses it while it is enabled.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Limits Esc to the time when the focus is in this window or one of its children.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (Command2->isEnabled())
            Command2->click();
    });
    connect(cmd_ST_sample, &QToolButton::clicked, this, &frmmuti_task::cmd_ST_sample_Click);
    connect(cmd_view_pdf, &QToolButton::clicked, this, &frmmuti_task::cmd_view_pdf_Click);
    connect(Command1, &QToolButton::clicked, this, &frmmuti_task::Command1_Click);
    // Closing this way passes through closeEvent(), which asks about unsaved edits.
    connect(Command4, &QToolButton::clicked, this, &QWidget::close);
}

// Fills the filter panel, the result and unit lists and the fill date, then searches and loads the
// ISO marks.
void frmmuti_task::Form_Load()
{
    widgets::RunAction(kErrorTitle, [&] {
        db::Database& db = m_state.db();
        // One reading of the server clock serves both the filter panel and the commenced date.
        const QDateTime now = db.serverNow();
        TaskLookups lookups(db);
        m_panel->load(lookups, m_state.CurrentStaffName, m_state.CurrentRoleCode,
                      MultiTaskStatusChoices(m_state.CurrentRoleCode), now);
        ResultStore lists(db);
        const QStringList words = lists.resultWords();
        const QStringList units = lists.unitNames();
        m_delegate->setLists(words, units);
        dbresult->addItems(words);
        // Filling an empty combo box selects its first entry; taking the selection off keeps a
        // fill from writing a result nobody chose.
        dbresult->setCurrentIndex(-1);
        // Must stay the first entry: cmd_resultall_Click() recognises it by index 0.
        dbunit->addItem(QStringLiteral("[default]"));
        dbunit->addItems(units);
        msk_com_date->setText(common::ServerDate(now));
    });
    // m_loadedOnce is still false here, so an empty first result does not pull the focus into the
    // analyst box.
    cmd_st_search_Click();
    LoadIsoList();
    const common::Role role = m_state.CurrentRoleCode;
    Label10->setVisible(role == common::Role::SystemSupport || role == common::Role::SectionManager);
}

// Rebuilds the list from the active marks, all unticked. The list is cleared first, so a repeated
// call does not double the entries.
void frmmuti_task::LoadIsoList()
{
    widgets::RunAction(kErrorTitle, [&] {
        lst_lab_manager1->clear();
        TaskLookups lookups(m_state.db());
        for (const LookupEntry& mark : lookups.activeIsoMarks()) {
            // Passing the tree as parent both adds the item and makes the tree its owner.
            auto* item = new QTreeWidgetItem(lst_lab_manager1, {QString::number(mark.id), mark.text});
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(1, Qt::Unchecked);
        }
    });
}

TaskUser frmmuti_task::user() const
{
    return {m_state.CurrentRoleCode, m_state.CurrentStaffId, m_state.CurrentSectionId};
}

// Reads the filters, checks them and loads the grid. It is reached from the button, from Enter,
// from a changed status, from tabbing onto the button and after a save.
void frmmuti_task::cmd_st_search_Click()
{
    // Events handled while a search is running can call this again; such a nested call must not
    // refill the model under the outer one.
    if (m_searching)
        return;
    const QScopedValueRollback searching(m_searching, true);
    m_panel->cmd_st_search->setEnabled(false);
    // Runs on every way out, a refused filter and an error included, so the button cannot stay
    // disabled. Unticking Check1 also clears the marks if it was ticked.
    const auto done = qScopeGuard([this] {
        m_panel->cmd_st_search->setEnabled(true);
        Check1->setChecked(false);
    });
    widgets::FieldCheck check;
    TaskFilterPanel::ReceiveDates dates;
    dates.from = m_panel->fromDate(check);
    dates.to = m_panel->toDate(check);
    // Without a filter the search ends here, and the grid, m_shown and the rights stay those of
    // the previous search.
    const std::optional<TaskFilter> filter = m_panel->filter(dates, check);
    if (!filter)
        return;
    widgets::RunAction(QStringLiteral("Error FillGrid"), [&] { LoadMultiTaskGrid(*filter); });
}

// Reads the rows for the filter into the model, then sets the count, the rights and the buttons to
// match what was found.
void frmmuti_task::LoadMultiTaskGrid(const TaskFilter& filter)
{
    const widgets::BusyCursor busy;
    db::Database& db = m_state.db();
    // True only when the filter asks for exactly the processing and reworked statuses;
    // ApplyGridEditRights() makes the same test on the kept filter.
    const bool inWork = filter.statuses == TaskFilter::statusCodes(kProcessingAndReworked);
    // The clock is read first: no other statement may run while the rows are read.
    const QDate today = db.serverNow().date();
    db::Query rows = TaskQuery(db, filter).taskGrid(inWork);
    m_model->fill(db, rows, today);
    // Kept only after the rows are in, so an error while reading does not replace the earlier
    // search. It must be set before ApplyGridEditRights(), which dereferences it.
    m_shown = filter;
    const int found = m_model->rowCount();
    lbltotal->setText(QString::number(found));
    if (found > 0) {
        Command1->setEnabled(true);
        ApplyGridEditRights();
    } else {
        // With no rows the rights of the previous search must not live on, since the handlers go
        // by m_gridRights.
        m_gridRights = {};
        EnableEditButtons(false);
        Command1->setEnabled(false);
        widgets::TellNotFound({QStringLiteral("Result "), QStringLiteral(" Search items not found  "),
                               widgets::MessageKind::Information});
        // Only later searches move the focus; the one made during construction leaves it alone.
        if (m_loadedOnce)
            m_panel->db_ST_staff->setFocus(Qt::OtherFocusReason);
    }
    // The two fill boxes depend on the status text alone, not on the rights: they are off for
    // these three statuses and on for the others, even when the grid came back empty.
    const QString status = m_panel->statusText();
    const bool fillAll = status != QLatin1String("Sample Entered") && status != QLatin1String("Finished")
                         && status != QLatin1String("Approved");
    dbunit->setEnabled(fillAll);
    dbresult->setEnabled(fillAll);
    m_loadedOnce = true;
}

// Works out the rights from the user and the search that loaded the grid, not from the filters as
// they stand now. It needs m_shown to be set and runs only when rows were found.
void frmmuti_task::ApplyGridEditRights()
{
    m_gridRights = m_rights.taskGrid(user(), TaskSearchScope::of(*m_shown));
    EnableEditButtons(m_gridRights.editors);
    // The result date is kept for the lines in work until the result is entered.
    const bool inWork = m_shown->statuses == TaskFilter::statusCodes(kProcessingAndReworked);
    // Hidden only if all three conditions hold. A user who may edit lines in work does not see the
    // column, while system support does, and so does a user without edit rights.
    fg->setColumnHidden(TaskGridModel::ResultDate,
                        m_gridRights.editors && inWork && m_state.CurrentRoleCode != common::Role::SystemSupport);
}

// Disabling Command2 also silences Esc, because the shortcut checks that button before clicking
// it.
void frmmuti_task::EnableEditButtons(bool enabled)
{
    for (QWidget* control :
         {static_cast<QWidget*>(Command2), static_cast<QWidget*>(Command3), static_cast<QWidget*>(cmd_resultall),
          static_cast<QWidget*>(Check1), static_cast<QWidget*>(Command5)})
        control->setEnabled(enabled);
}

void frmmuti_task::actOnCell(const QModelIndex& index, bool byClick)
{
    // Before a search has succeeded there is no m_shown, and so no rights to go by.
    if (!index.isValid() || !m_shown)
        return;
    const int row = index.row();
    const int column = index.column();
    // Where the rights cover own rows only, a row of another analyst takes neither a mark nor an
    // editor.
    if (m_gridRights.ownRowsOnly && m_model->analystId(row) != m_state.CurrentStaffId)
        return;
    // The mark column ends here in every case, so it never reaches the editor; Enter on it does
    // nothing.
    if (column == TaskGridModel::Mark) {
        if (byClick && m_gridRights.marks)
            m_model->toggleMark(row);
        return;
    }
    if (!m_gridRights.editors || !m_model->isEditable(column))
        return;
    // The result date needs a click and a right of its own: Enter on this cell opens nothing, even
    // for a user who may edit the other columns.
    if (column == TaskGridModel::ResultDate && (!byClick || !m_gridRights.resultDate))
        return;
    m_editing->editCell(row, column);
}

// Watches the focus only and passes each event on, so the two widgets go on working as usual.
bool frmmuti_task::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_panel->cbo_task_status) {
        // The text remembered here is what the activated handler compares with. On leaving the
        // box, printing is allowed only for the processing choice, until the next search sets the
        // button by the number of rows.
        if (event->type() == QEvent::FocusIn)
            m_statusOnFocus = m_panel->statusText();
        else if (event->type() == QEvent::FocusOut)
            Command1->setEnabled(m_panel->cbo_task_status->currentIndex() == kProcessingChoiceIndex);
    }
    // Tabbing onto the button searches at once. Focus from a mouse click is left out because the
    // click itself already starts the search. The zero timer waits until the focus change is over,
    // since the search disables this very button.
    if (watched == m_panel->cmd_st_search && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            QTimer::singleShot(0, this, &frmmuti_task::cmd_st_search_Click);
    }
    return QWidget::eventFilter(watched, event);
}

void frmmuti_task::closeEvent(QCloseEvent* event)
{
    // Must come before hasEdits(), or text still in an open editor would not be counted and could
    // be lost without a question.
    m_editing->finishEditing();
    if (m_model->hasEdits() && !widgets::ConfirmDiscardChanges()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Saves the edited rows in steps: collect the complete ones, ask, store them together, then search
// again. Nothing is written before the user agrees, so each earlier return leaves the database as
// it was.
void frmmuti_task::Command3_Click()
{
    if (!m_gridRights.editors)
        return;
    m_editing->finishEditing();
    using Grid = TaskGridModel;
    // The order of this table must match that of values[] below, because one index serves both.
    static const std::pair<int, const char*> limits[] = {{Grid::Lod, "Please enter LOD in fomat number "},
                                                         {Grid::Loq, "Please enter LOQ in fomat number "},
                                                         {Grid::UValue, "Please enter U value in fomat number "}};
    QList<GridResultRow> complete;
    int entered = 0;
    for (const int row : m_model->editedRows()) {
        const QString result = m_model->cell(row, Grid::Result);
        const QString unit = m_model->cell(row, Grid::Unit);
        const QDate resultDate = common::DateLiteral(m_model->cell(row, Grid::ResultDate));
        const QDate commenced = common::DateLiteral(m_model->cell(row, Grid::CommencedDate));
        // Counts how many of the four required entries a row has; a date that does not parse
        // counts as missing. With rows holding 4, 2 and 0 entries, the last is passed over,
        // entered becomes 2 and complete gets 1 row, so the question reads "1 of 2".
        const int filled =
            int(!result.isEmpty()) + int(!unit.isEmpty()) + int(resultDate.isValid()) + int(commenced.isValid());
        if (filled == 0)
            continue;
        ++entered;
        if (filled < 4)
            continue;
        GridResultRow stored{{m_model->cell(row, Grid::LineId).toLongLong(), m_model->isGroupLine(row)},
                             m_model->cell(row, Grid::SampleId),
                             m_model->cell(row, Grid::StatusCode),
                             result,
                             unit,
                             commenced,
                             {},
                             {},
                             {}};
        // Pointers into stored, so that one loop can fill the three optional limits. An empty cell
        // leaves its limit unset; text that is not a number stops the whole save and shows that
        // cell.
        std::optional<double>* values[] = {&stored.lod, &stored.loq, &stored.uValue};
        for (int i = 0; i < 3; ++i) {
            const QString text = m_model->cell(row, limits[i].first);
            if (text.isEmpty())
                continue;
            *values[i] = common::ParseNumber(text);
            if (!*values[i]) {
                widgets::ShowWarning(QString::fromLatin1(limits[i].second));
                m_editing->showCell(row, limits[i].first);
                return;
            }
        }
        complete.append(stored);
    }
    // Reached when nothing was edited or when every edited row lacks a required entry.
    if (complete.isEmpty()) {
        widgets::tell({QStringLiteral("information"), QStringLiteral("Result entering is not correct  "),
                       widgets::MessageKind::Warning});
        return;
    }
    if (!widgets::ask(
            {QStringLiteral("result"),
             QStringLiteral("Are you sure you want to save  %1 of  %2 items ").arg(complete.size()).arg(entered),
             widgets::MessageKind::InformationQuestion}))
        return;
    GridSaveOutcome outcome;
    // An error leaves nothing written and the grid as edited.
    if (!widgets::RunAction(kErrorTitle, [&] {
            outcome = ResultStore(m_state.db()).storeGridResults(complete, m_state.CurrentRoleCode);
        }))
        return;
    // Told before the search below replaces the rows the message is about.
    if (!outcome.changedByOthers.isEmpty())
        widgets::WarnChangedByOthers(outcome.changedByOthers);
    const widgets::ScreenRefresh refresh;
    // Reloads the saved rows with their new state; entries in rows that were not complete are
    // dropped with the old contents.
    cmd_st_search_Click();
}

// Writes the chosen date, result and unit into the marked rows and takes their marks off. Only the
// model changes; the database is written by Command3_Click(). A box left empty leaves its column
// alone.
void frmmuti_task::cmd_resultall_Click()
{
    if (!m_gridRights.editors)
        return;
    m_editing->finishEditing();
    using Grid = TaskGridModel;
    const QString unit = dbunit->currentText().trimmed();
    // Gives -1 for no unit, 0 for "[default]" and a higher index for a listed unit.
    // MatchFixedString ignores case, so "MG" finds an entry "mg", and the listed spelling is what
    // gets written.
    const int unitEntry = unit.isEmpty() ? -1 : dbunit->findText(unit, Qt::MatchFixedString);
    // Refused before the first row is touched, so a mistyped unit leaves no half-filled grid.
    if (!unit.isEmpty() && unitEntry < 0) {
        widgets::ShowWarning(QStringLiteral("Please select unit from list "));
        dbunit->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Taken as a list beforehand, because the loop below removes the marks as it goes.
    const QList<int> marked = m_model->markedRows();
    // "[default]": each line's own item unit, read for all marked rows at once.
    const bool itemUnits = unitEntry == 0;
    // Group and detail lines are looked up and kept apart, since an id identifies a line only
    // together with its kind.
    QHash<qint64, QString> groupUnits, detailUnits;
    if (itemUnits && !marked.isEmpty()) {
        QList<qint64> groupLines, detailLines;
        for (const int row : std::as_const(marked))
            (m_model->isGroupLine(row) ? groupLines : detailLines)
                .append(m_model->cell(row, Grid::LineId).toLongLong());
        // A failed lookup returns while the rows are still unchanged and marked.
        if (!widgets::RunAction(kErrorTitle, [&] {
                ResultStore store(m_state.db());
                groupUnits = store.defaultUnits(groupLines, true);
                detailUnits = store.defaultUnits(detailLines, false);
            }))
            return;
    }
    const QString date = widgets::IsMaskedEmpty(msk_com_date) ? QString() : widgets::MaskedText(msk_com_date);
    const QString result = dbresult->currentText().trimmed();
    // The flags gather the outcome over all rows, so that one message follows the loop instead of
    // one for each row.
    bool invalidDate = false;
    bool wrongDate = false;
    for (const int row : std::as_const(marked)) {
        if (!date.isEmpty()) {
            // Checked per row because the receipt date differs: 10 May is refused for a line
            // received on 12 May and can pass for one received on 8 May. A refused date does not
            // hold back the result or the unit, and the row still loses its mark.
            const Grid::DateCheck check = m_model->checkDate(date, row);
            if (check == Grid::DateCheck::Accepted) {
                m_model->setData(m_model->index(row, Grid::ResultDate), date);
                m_model->setData(m_model->index(row, Grid::CommencedDate), date);
            }
            invalidDate = invalidDate || check == Grid::DateCheck::Invalid;
            wrongDate = wrongDate || check == Grid::DateCheck::AfterToday || check == Grid::DateCheck::BeforeReceipt;
        }
        if (!result.isEmpty())
            m_model->setData(m_model->index(row, Grid::Result), result);
        if (itemUnits) {
            const QHash<qint64, QString>& units = m_model->isGroupLine(row) ? groupUnits : detailUnits;
            const qint64 line = m_model->cell(row, Grid::LineId).toLongLong();
            // A line for which no default unit came back keeps the unit it has.
            if (units.contains(line))
                m_model->setData(m_model->index(row, Grid::Unit), units.value(line));
        } else if (unitEntry > 0) {
            m_model->setData(m_model->index(row, Grid::Unit), dbunit->itemText(unitEntry));
        }
        m_model->setMarked(row, false);
    }
    // An invalid date takes precedence, so at most one of the two messages appears.
    if (invalidDate)
        widgets::WarnInvalidDate(QStringLiteral("Commenced date "));
    else if (wrongDate)
        widgets::tell({QStringLiteral("warnning"), QStringLiteral(" Commenced date  is mistake "),
                       widgets::MessageKind::Warning});
    Check1->setChecked(false);
}

// Empties four columns of the marked rows and leaves LOD, LOQ and the U value as they are. Only
// the grid is affected: a row emptied this way has none of the required entries, so a save passes
// over it.
void frmmuti_task::Command2_Click()
{
    if (!m_gridRights.editors)
        return;
    m_editing->finishEditing();
    using Grid = TaskGridModel;
    for (const int row : m_model->markedRows()) {
        for (const int column : {Grid::Result, Grid::Unit, Grid::CommencedDate, Grid::ResultDate})
            m_model->setData(m_model->index(row, column), QString());
        m_model->setMarked(row, false);
    }
}

// Links the ticked ISO marks to the marked rows in the database, then shows them in the grid. It
// writes at once and does not wait for Command3_Click().
void frmmuti_task::cmd_iso_save_Click()
{
    using Grid = TaskGridModel;
    QStringList ids;
    QStringList labels;
    for (int i = 0; i < lst_lab_manager1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* mark = lst_lab_manager1->topLevelItem(i);
        if (mark->checkState(1) != Qt::Checked)
            continue;
        ids << mark->text(0);
        // Keeps the text before the first bracket: "Mark A (note)" becomes "Mark A " with its
        // trailing space, and a text without a bracket stays whole.
        labels << mark->text(1).section(QLatin1Char('('), 0, 0);
    }
    const QList<int> rows = m_model->markedRows();
    QList<IsoLinkTarget> targets;
    for (const int row : rows) {
        targets.append({{m_model->cell(row, Grid::LineId).toLongLong(), m_model->isGroupLine(row)},
                        m_model->cell(row, Grid::JobId).toLongLong()});
    }
    if (targets.isEmpty()) {
        widgets::ShowWarning(QStringLiteral("Please select items  "));
        return;
    }
    // The ids travel as one text, so marks 3 and 7 go as "3,7"; with none ticked it is empty. The
    // database comes first: if it fails, the marks, ticks and ISO texts stay for another try.
    if (!widgets::RunAction(kErrorTitle, [&] { LinkIsoMarks(m_state.db(), targets, ids.join(QLatin1Char(','))); }))
        return;
    const QString shown = labels.join(QLatin1Char(','));
    for (const int row : std::as_const(rows)) {
        m_model->setMarked(row, false);
        m_model->setIsoText(row, shown);
    }
    for (int i = 0; i < lst_lab_manager1->topLevelItemCount(); ++i)
        lst_lab_manager1->topLevelItem(i)->setCheckState(1, Qt::Unchecked);
    widgets::ShowInformation(QStringLiteral("ISO update successfully"));
}

// Works on the current row, not on the marked ones.
void frmmuti_task::Command5_Click()
{
    // Without a current cell the index is invalid and its row is -1, which the next test catches.
    const int row = fg->currentIndex().row();
    if (m_model->rowCount() == 0 || row < 0)
        return;
    using Grid = TaskGridModel;
    // Filled completely before showModal(), as the hand-off is the only thing passed along with
    // the window's name.
    common::WindowHandOff& handOff = m_state.handOff;
    handOff.SelectedLineId = m_model->cell(row, Grid::LineId).toLongLong();
    handOff.SelectedSampleNo = m_model->cell(row, Grid::SampleId);
    handOff.SelectedJobNo = m_model->cell(row, Grid::BatchNo);
    handOff.SelectedLineIsGroup = m_model->isGroupLine(row);
    handOff.RemarksIsoText = m_model->cell(row, Grid::Iso);
    m_windows.showModal(shell::forms::frmremarks);
}

void frmmuti_task::cmd_ST_sample_Click()
{
    const int row = fg->currentIndex().row();
    // A row without a job id has nothing to show details for, so the request is dropped silently.
    if (row < 0 || m_model->cell(row, TaskGridModel::JobId).isEmpty())
        return;
    common::WindowHandOff& handOff = m_state.handOff;
    handOff.SelectedSampleRegisId = m_model->cell(row, TaskGridModel::JobId).toLongLong();
    handOff.SelectedSampleNo = m_model->cell(row, TaskGridModel::SampleId);
    handOff.SelectedJobNo = m_model->cell(row, TaskGridModel::BatchNo);
    m_windows.showModal(shell::forms::frmShowreport);
}

void frmmuti_task::cmd_view_pdf_Click()
{
    common::WindowHandOff& handOff = m_state.handOff;
    // Cleared before the row is checked, so a refused call does not leave an earlier row's batch,
    // sample and method behind.
    handOff.PdfSearchBatchNo.clear();
    handOff.SelectedSampleNo.clear();
    handOff.PdfSearchMethod.clear();
    const int row = fg->currentIndex().row();
    if (row < 0 || m_model->cell(row, TaskGridModel::JobId).isEmpty()) {
        widgets::ShowWarning(QStringLiteral("Please select items  "));
        return;
    }
    // Comes from jobBatchNo(), not from the BatchNo cell that the remarks and details windows are
    // given.
    handOff.PdfSearchBatchNo = m_model->jobBatchNo(row);
    handOff.SelectedSampleNo = m_model->cell(row, TaskGridModel::SampleId);
    handOff.PdfSearchMethod = m_model->cell(row, TaskGridModel::MethodId);
    handOff.PdfSearchAnalyst = m_model->cell(row, TaskGridModel::Analyst);
    m_windows.showModal(shell::forms::frmViewPDF);
}

// Prints from the filters as they stand in the panel, not from m_shown or the marked rows. If the
// filters were changed after the last search, the report follows the new ones while the grid still
// shows the old.
void frmmuti_task::Command1_Click()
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
