/*
 * Runs the common part of the request list screens: a search panel above tabs that each hold one
 * list, with the counts between them. A screen adds its lists with addList, then calls
 * finishLayout and load, which runs the first search. Each search fills only the current tab,
 * using the query that listQuery supplies for it. Clicking a row writes its line, item and sample
 * to the shared hand-off in AppState for other windows to read.
 */
#include "changes/ui/RequestListScreen.h"

#include "changes/ui/ChangeSearchPanel.h"
#include "changes/ui/RequestListModel.h"
#include "common/AppState.h"
#include "db/Query.h"
#include "shell/WindowRegistry.h"
#include "tasks/TaskLookups.h"
#include "widgets/BusyCursor.h"
#include "widgets/EnterAction.h"
#include "widgets/FormParts.h"
#include "widgets/ListViewSorter.h"
#include "widgets/ProgramFont.h"
#include "widgets/RunAction.h"
#include "widgets/WindowClosing.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelmora::changes::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Error!");

} // namespace

RequestListScreen::RequestListScreen(shell::WindowContext& context) : m_state(context.state), m_windows(context.windows)
{
    m_panel = new ChangeSearchPanel(this);
    m_panel->setObjectName(QStringLiteral("ChangeSearchPanel"));
    SSTab = new QTabWidget;
    SSTab->setObjectName(QStringLiteral("SSTab"));
    Label6 = new QLabel;
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setFrameShape(QFrame::Box);
    Label6->setMinimumWidth(60);
    Label6->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); background: white;"));
    lblNoitem = widgets::redLabel(this, "lblNoitem");

    // Enter in the item, batch and sample boxes searches.
    auto* enterSearches = new widgets::EnterAction([this] { cmd_st_search_Click(); }, this);
    for (QWidget* box : {static_cast<QWidget*>(m_panel->db_item_maintance),
                         static_cast<QWidget*>(m_panel->msk_batch_no), static_cast<QWidget*>(m_panel->msk_sample_no)})
        enterSearches->watch(box);
    connect(m_panel->cmd_st_search, &QToolButton::clicked, this, &RequestListScreen::cmd_st_search_Click);
}

void RequestListScreen::addList(const QString& caption, const char* listName, RequestListModel* model)
{
    // The number of lists so far becomes this list's tab number and is captured by the handlers
    // below. It must match the position in m_models, m_lists and m_sorters and the page in SSTab,
    // so pages should be added only through this method and never reordered.
    const int tab = int(m_lists.size());
    auto* view = new QTreeView;
    view->setObjectName(QString::fromLatin1(listName));
    view->setRootIsDecorated(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFont(widgets::formFont());
    // The screen takes ownership of the model that the caller created.
    model->setParent(this);
    auto* sorter = new widgets::ListViewSorter(this);
    model->showIn(view, *sorter);
    view->installEventFilter(this);
    connect(view, &QTreeView::clicked, this, [this, tab](const QModelIndex& index) { rowClicked(tab, index); });
    connect(view, &QTreeView::doubleClicked, this, [this, tab](const QModelIndex& index) {
        // The row is looked up again at the moment of the click, because sorting or a new search
        // may have changed what the index refers to.
        if (m_models[tab]->totalRows() > 0 && m_models[tab]->rowOf(index) >= 0)
            openRow(tab, m_models[tab]->rowOf(index));
    });
    m_models.append(model);
    m_lists.append(view);
    m_sorters.append(sorter);
    SSTab->addTab(view, caption);
}

void RequestListScreen::finishLayout(QWidget* bottom)
{
    auto* counts = new QHBoxLayout;
    counts->addWidget(lblNoitem);
    counts->addStretch();
    counts->addWidget(new QLabel(QStringLiteral("Total Items :")));
    counts->addWidget(Label6);

    // Widgets created without a parent, such as SSTab and Label6, become children of the screen
    // through this layout and are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addLayout(counts);
    layout->addWidget(SSTab, 1);
    if (bottom)
        layout->addWidget(bottom);
    auto* footer = new QLabel(QStringLiteral(":: Laboratory Information Management System ::"));
    QFont bold = footer->font();
    bold.setBold(true);
    footer->setFont(bold);
    layout->addWidget(footer, 0, Qt::AlignHCenter);
    // Connected last: pages added before this point can change the current tab without triggering
    // tabSwitched.
    connect(SSTab, &QTabWidget::currentChanged, this, [this] { tabSwitched(); });
}

void RequestListScreen::load()
{
    widgets::RunAction(kErrorTitle, [&] {
        // The panel must be filled first, since analystText and the search below both read from
        // it.
        tasks::TaskLookups lookups(m_state.db());
        m_panel->load(lookups);
    });
    // The login section stays; the screen's own analyst is "ALL".
    common::WindowHandOff& handOff = m_state.handOff;
    // Clears what an earlier window left selected, so that a stale line is not carried over before
    // the user picks a row here.
    handOff.SelectedItemName.clear();
    handOff.SelectedSampleNo.clear();
    handOff.SelectedLineId.reset();
    handOff.SelectedAnalystName = m_panel->analystText();
    cmd_st_search_Click();
}

int RequestListScreen::currentTab() const
{
    return SSTab->currentIndex();
}

void RequestListScreen::cmd_st_search_Click()
{
    // Disabling the button is not enough, because Enter in the panel's boxes calls this method
    // directly; the flag refuses a second search while one is running.
    if (m_searching)
        return;
    const QScopedValueRollback searching(m_searching, true);
    m_panel->cmd_st_search->setEnabled(false);
    // Runs on each way out, including the early return for a missing search. Being declared after
    // the rollback, it is destroyed first, so m_searching is still true while searchEnded runs and
    // a search started from there would be refused.
    const auto done = qScopeGuard([this] {
        m_panel->cmd_st_search->setEnabled(true);
        searchEnded();
    });
    const std::optional<RequestSearch> search = m_panel->search();
    if (!search)
        return; // the rows shown stay
    widgets::RunAction(kErrorTitle, [&] {
        const widgets::BusyCursor busy;
        fill(*search, currentTab());
    });
    if (QTreeView* view = list(currentTab()))
        QWidget::setTabOrder(view, m_panel->db_ST_staff);
}

void RequestListScreen::fill(const RequestSearch& search, int tab)
{
    // Without a query for this tab, the rows and counts stay as they were.
    std::optional<db::Query> rows = listQuery(search, tab);
    if (!rows)
        return;
    RequestListModel* listModel = model(tab);
    listModel->refill(*rows);
    const int found = listModel->totalRows();
    Label6->setText(QString::number(found));
    // The first fill reports an empty list as "Found : 0 items"; a later empty one shows "0
    // items", drops the selected line and calls foundNothingAgain. The flag belongs to the whole
    // screen and not to a tab, so an empty first search on a second tab already counts as a
    // repeat.
    if (found == 0 && m_listFilledOnce) {
        lblNoitem->setText(QStringLiteral("0 items"));
        m_state.handOff.SelectedLineId.reset();
        foundNothingAgain();
    } else {
        lblNoitem->setText(QStringLiteral("Found : %1 items").arg(found));
    }
    // Set only after the test above, otherwise the very first empty result would be treated as a
    // repeat.
    m_listFilledOnce = true;
}

void RequestListScreen::rowClicked(int tab, const QModelIndex& index)
{
    RequestListModel* listModel = model(tab);
    const int row = listModel->rowOf(index);
    if (listModel->totalRows() == 0 || row < 0)
        return;
    bool ok = false;
    const qint64 line = listModel->field(row, QStringLiteral("item_id")).toLongLong(&ok);
    common::WindowHandOff& handOff = m_state.handOff;
    handOff.SelectedLineId = ok ? std::optional<qint64>(line) : std::nullopt;
    handOff.SelectedItemName = listModel->field(row, QStringLiteral("test_item")).toString().trimmed();
    // At most eight characters are handed over: "123456789" would become "12345678".
    handOff.SelectedSampleNo = listModel->field(row, QStringLiteral("sample_no")).toString().trimmed().left(8);
}

// Does nothing at this level, so a double click or Enter has no further effect here.
void RequestListScreen::openRow(int, int) {}

bool RequestListScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in a list opens the chosen row as a double click does.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // For a watched object that is not a tree view the cast gives null, which is not in
        // m_lists; the result is -1 and the event passes on.
        const int tab = int(m_lists.indexOf(qobject_cast<QTreeView*>(watched)));
        if (tab >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            const int row = m_models[tab]->rowOf(m_lists[tab]->currentIndex());
            if (m_models[tab]->totalRows() > 0 && row >= 0)
                openRow(tab, row);
            // Enter is consumed even when no row is chosen, so the view does not handle it as
            // well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RequestListScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A child of the main window that is neither minimised nor maximised.
    widgets::ShowAsNormalSubWindow(this);
}

} // namespace pelmora::changes::ui
