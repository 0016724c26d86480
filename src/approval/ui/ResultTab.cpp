/*
 * Runs one approval list for either role tab: it builds the widgets, turns the filters and the
 * status tab into a query, and passes the chosen line on to other windows. A search goes from the
 * filter values to an ItemSearch, then to the lines read and into the model, and the button states
 * are worked out again from the same status. Those states and the hand-off record are held by
 * reference, so changes here reach their other holders. load() puts the starting status tab in
 * place without running a search through it.
 */
#include "approval/ui/ResultTab.h"

#include "approval/ApprovalItemList.h"
#include "approval/ui/ApprovalLinesModel.h"
#include "approval/ui/CautionReportPrint.h"
#include "approval/ui/ResultFilterPanel.h"
#include "approval/ui/ResultListColumns.h"
#include "approval/ui/TabParts.h"
#include "common/AppState.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistry.h"
#include "widgets/BusyCursor.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/RunAction.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTreeView>

namespace pelmora::approval::ui {

using widgets::named;

ResultTab::ResultTab(ApprovalTab tab, common::AppState& state, shell::WindowRegistry& windows,
                     ApprovalButtonStates& buttons, QWidget* parent)
    : QWidget(parent), m_tab(tab), m_state(state), m_windows(windows), m_buttons(buttons),
      m_model(new ApprovalLinesModel(tab, this))
{
    // The widgets must exist before showIn() and the connections use them. The status tab signal
    // is connected only after the bar is filled, because QTabBar emits currentChanged when its
    // first tab is added, which would start a search in a half-built tab.
    buildLayout();
    m_model->showIn(list, m_sorter);

    connect(filters, &ResultFilterPanel::searchRequested, this, &ResultTab::search);
    connect(statusTabs, &QTabBar::currentChanged, this, &ResultTab::statusTab_Click);
    connect(list, &QTreeView::clicked, this, &ResultTab::list_Click);
    connect(list, &QTreeView::doubleClicked, this, &ResultTab::list_DblClick);
    // Arrow keys move the current row without a clicked signal, so eventFilter() has to catch
    // them.
    list->installEventFilter(this);
    connect(checkAll, &QCheckBox::toggled, m_model, &ApprovalLinesModel::setAllChecked);
    connect(cmd_view, &QPushButton::clicked, this, &ResultTab::cmd_view_Click);
    connect(cmd_viewPDF, &QPushButton::clicked, this, &ResultTab::cmd_viewPDF_Click);
    if (cmd_mrl)
        connect(cmd_mrl, &QPushButton::clicked, this, &ResultTab::cmd_mrl_Click);
}

void ResultTab::buildLayout()
{
    const ResultTabNames& names = ResultTabNamesOf(m_tab);
    setObjectName(QString::fromLatin1(names.frame));
    filters = new ResultFilterPanel(m_tab, this);

    statusTabs = StatusTabBar(this, names.statusTabs, m_tab);
    const FramedList framed = ListInFrame(this, names.listFrame, names.list);
    list = framed.list;
    list->setSelectionMode(QAbstractItemView::SingleSelection);

    txtmdl = named(new QLineEdit(this), names.mdl);
    txtloq = named(new QLineEdit(this), names.loq);
    txtuvalue = named(new QLineEdit(this), names.uValue);
    countLabel = named(new QLabel(this), names.count);
    countLabel->setMinimumWidth(60);
    checkAll = named(new QCheckBox(QStringLiteral("Check All"), this), names.checkAll);
    cmd_approve = ActionButton(this, names.approve, "Approve", "Approve");
    cmd_rework = ActionButton(this, names.rework, "Rework", "Cancel Job");
    cmd_view = ActionButton(this, names.view, "View", "View Job");
    cmd_viewPDF = ActionButton(this, names.viewPdf, "View PDF", "View PDF File");
    // On the team-leader tab this name is null and the pointer keeps its nullptr from the header,
    // which is why the button loop below, the constructor and showButtonStates() test it first.
    if (names.mrl)
        cmd_mrl = ActionButton(this, names.mrl, "MRL", "Print Receipt of Sample");

    auto* bottom = new QHBoxLayout;
    const auto addValue = [&](const char* caption, QLineEdit* box) {
        box->setReadOnly(true);
        box->setMaximumWidth(80);
        bottom->addWidget(new QLabel(QString::fromLatin1(caption), this));
        bottom->addWidget(box);
    };
    addValue("LOD:", txtmdl);
    addValue("LOQ:", txtloq);
    addValue("U Value:", txtuvalue);
    bottom->addSpacing(12);
    bottom->addWidget(countLabel);
    bottom->addWidget(checkAll);
    bottom->addStretch();
    for (QPushButton* action : {cmd_approve, cmd_rework, cmd_view, cmd_viewPDF, cmd_mrl}) {
        if (action)
            bottom->addWidget(action);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filters);
    layout->addWidget(statusTabs);
    layout->addWidget(framed.frame, 1);
    layout->addLayout(bottom);
}

void ResultTab::load(const QDateTime& serverNow, const ApprovalComboLists& lists)
{
    // A team leader on the team-leader tab passes their own name to the filters; in every other
    // case the name passed is empty.
    const bool ownTeams = m_tab == ApprovalTab::TeamLeader && m_state.CurrentRoleCode == common::Role::TeamLeader;
    filters->load(serverNow, lists.methods, lists.teamLeaders, lists.staff,
                  ownTeams ? m_state.CurrentStaffName : QString());
    if (m_state.CurrentRoleCode != common::Role::SectionManager)
        filters->hideSectionManagerOptions();
    setStatusTab(m_tab == ApprovalTab::TeamLeader ? kResultEnteredTab : kApprovedResultTab);
}

void ResultTab::setStatusTab(int statusTab)
{
    {
        // Blocked so that the index change does not reach statusTab_Click() and start a search.
        // m_statusTab therefore has to be set by hand below, and the inner scope lifts the block
        // straight after the change.
        const QSignalBlocker quiet(statusTabs);
        statusTabs->setCurrentIndex(statusTab);
    }
    m_statusTab = statusTab;
    updateTeamOptions();
}

void ResultTab::showButtonStates()
{
    const bool teamLeader = m_tab == ApprovalTab::TeamLeader;
    cmd_approve->setEnabled(m_buttons.isEnabled(teamLeader ? ApprovalButton::TlApprove : ApprovalButton::SmApprove));
    cmd_rework->setEnabled(m_buttons.isEnabled(teamLeader ? ApprovalButton::TlRework : ApprovalButton::SmRework));
    if (cmd_mrl)
        cmd_mrl->setEnabled(m_buttons.isEnabled(ApprovalButton::SmMrl));
}

ItemScope ResultTab::scope() const
{
    const ApprovalUser user{.staffId = m_state.CurrentStaffId,
                            .sectionId = m_state.CurrentSectionId,
                            .labManager = m_state.LabManagerFlag,
                            .sectionManager = m_state.SectionManagerFlag};
    // Only the team-leader scope depends on the team choice and the status tab, so m_statusTab
    // must be up to date before this runs.
    if (m_tab == ApprovalTab::TeamLeader)
        return TeamLeaderTabScope(user, filters->sectionChoice(), filters->teamChoice(), m_statusTab);
    return SectionTabScope(user, filters->sectionChoice());
}

void ResultTab::search()
{
    // Without a request the previous list, count and button states all stay as they were.
    std::optional<ItemSearch> request = filters->read();
    if (!request)
        return;
    request->statusCode = StatusTabCode(m_tab, m_statusTab);
    request->scope = scope();
    // Only these two status tabs of the section tab set a split here; elsewhere the request keeps
    // what read() gave it.
    if (m_tab == ApprovalTab::Section && m_statusTab == kFileWaitingTab)
        request->split = FileSplit::FileWaiting;
    else if (m_tab == ApprovalTab::Section && m_statusTab == kResultEnteredTab)
        request->split = FileSplit::ResultEntered;

    // Declared outside the action so that it outlives it. If the action ends before the
    // assignment, this is still empty, and the list is emptied rather than left showing lines of
    // the former search.
    ApprovalLines found;
    widgets::RunAction(QStringLiteral("Error"), [&] {
        const widgets::BusyCursor busy;
        found = ReadApprovalLines(m_state.db(), *request);
    });
    m_model->setLines(std::move(found));
    showCount();
    // The rule starts from the current states and its result is written through the reference.
    // This must come before showButtonStates(), which only copies the states to the buttons. It
    // gets the status code just searched, so buttons and list go by the same status.
    m_buttons = ApplyApprovalButtonRule(m_buttons, {m_tab, request->statusCode, m_statusTab, m_state.CurrentRoleCode});
    showButtonStates();
}

void ResultTab::showCount()
{
    // The C locale omits group separators by default; clearing its number options brings them
    // back, so 1234 lines show as "1,234" whatever the system locale. An empty list gives a blank
    // label, not 0.
    QLocale grouped = QLocale::c();
    grouped.setNumberOptions({});
    const int count = m_model->lineCount();
    countLabel->setText(count > 0 ? grouped.toString(count) : QString());
}

void ResultTab::statusTab_Click(int statusTab)
{
    // Stored first, because search() takes both the status code and the scope from it. Clearing
    // "Check All" afterwards reaches the model through the toggled signal only if the box was
    // ticked, as Qt emits nothing for an unchanged state.
    m_statusTab = statusTab;
    search();
    checkAll->setChecked(false);
    updateTeamOptions();
}

void ResultTab::updateTeamOptions()
{
    // For any other role or tab the visibility of the team options is left alone.
    if (m_tab == ApprovalTab::TeamLeader && m_state.CurrentRoleCode == common::Role::SectionManager)
        filters->setTeamOptionsVisible(m_statusTab == kFileWaitingTab || m_statusTab == kResultEnteredTab);
}

void ResultTab::list_Click()
{
    // Reads the view's current index rather than a signal argument, because arrow keys lead here
    // too. Without a line the three boxes keep their contents.
    const ApprovalLine* line = m_model->lineAt(list->currentIndex());
    if (!line)
        return;
    const QString tip = QStringLiteral("Original: ");
    ShowLimitValue(txtmdl, LimitText(line->mdl), LimitText(line->mdlDefault), tip);
    ShowLimitValue(txtloq, LimitText(line->loq), LimitText(line->loqDefault), tip);
    ShowLimitValue(txtuvalue, LimitText(line->uValue), LimitText(line->uValueDefault), tip);
}

void ResultTab::list_DblClick()
{
    const ApprovalLine* line = m_model->lineAt(list->currentIndex());
    if (!line)
        return;
    // Filled before the window opens, since showModal() itself gets only the form name. The list
    // is read again only when it returns true.
    m_state.handOff.SelectedLineIsGroup = line->isGroupLine;
    m_state.handOff.SelectedLineId = line->lineId;
    m_state.handOff.RemarksIsoText = line->iso;
    if (m_windows.showModal(shell::forms::frmremarks))
        search();
}

void ResultTab::cmd_mrl_Click()
{
    // Tests the shared state itself, as the button shows only what the last showButtonStates()
    // gave it.
    if (!m_buttons.isEnabled(ApprovalButton::SmMrl))
        return;
    CautionReport::CautionReportFilter filter = filters->cautionReportFilter();
    filter.statusWord = StatusTabWord(m_tab, m_statusTab);
    ShowCautionReport(m_state, filter);
}

const ApprovalLine* ResultTab::selectedLine() const
{
    if (m_model->lineCount() == 0)
        return nullptr;
    const ApprovalLine* line = m_model->lineAt(list->currentIndex());
    // The fallback index comes from the view's own model, the same source as currentIndex(), so it
    // means the top row of the view.
    return line ? line : m_model->lineAt(list->model()->index(0, 0));
}

void ResultTab::cmd_view_Click()
{
    const ApprovalLine* line = selectedLine();
    if (!line)
        return;
    m_state.handOff.SelectedSampleRegisId = line->jobId;
    m_state.handOff.SelectedSampleNo = line->sampleNo;
    m_state.handOff.SelectedJobNo = line->jobNo;
    m_windows.showModal(shell::forms::frmShowSampleDetail);
}

void ResultTab::cmd_viewPDF_Click()
{
    common::WindowHandOff& handOff = m_state.handOff;
    // Cleared before the lookup, so that a click on an empty list leaves no batch, sample number
    // or method of an earlier click behind.
    handOff.PdfSearchBatchNo.clear();
    handOff.SelectedSampleNo.clear();
    handOff.PdfSearchMethod.clear();
    const ApprovalLine* line = selectedLine();
    if (!line) {
        widgets::ShowWarning(QStringLiteral("Please select items  "));
        return;
    }
    // Takes eleven characters from position 3: "JBX12345678901-2" gives "12345678901". A shorter
    // job number gives what is left, and one of three characters or fewer gives an empty text.
    handOff.PdfSearchBatchNo = line->jobNo.mid(3, 11); // the batch number without "JB" and the kind
    handOff.SelectedSampleNo = line->sampleNo;
    handOff.PdfSearchMethod = line->methodId ? QString::number(*line->methodId) : QString();
    handOff.PdfSearchAnalyst = line->analyst;
    m_windows.showModal(shell::forms::frmViewPDF);
}

bool ResultTab::eventFilter(QObject* watched, QEvent* event)
{
    // Waits for the release because a filter sees a key press before the list does, when the
    // current row is still the old one. The event is then passed on, so the list handles its keys
    // as usual.
    if (watched == list && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            list_Click();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pelmora::approval::ui
