/*
 * Builds the approval screen around four role tabs, loads them, and keeps their lists in step
 * after a decision. The constructor creates the tabs, lays them out, wires their actions to
 * RefreshScreen and only then loads them, since loading shows, hides and searches tabs that must
 * already be in place. The tabs share the application state and receive the screen's button
 * states. Control comes back here when a tab action reports through its callback or when the
 * detail window emits linesDecided; both lead to the same refresh.
 */
#include "approval/ui/frmApprove.h"

#include "approval/ApprovalRights.h"

#include "approval/ui/JobTab.h"
#include "approval/ui/JobTabActions.h"
#include "approval/ui/ResultTab.h"
#include "approval/ui/ResultTabActions.h"
#include "approval/ui/frmitemreworks.h"
#include "common/AppState.h"
#include "db/Database.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistry.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelmora::approval::ui {

// The button states are declared before the tab pointers in the class, so they are constructed by
// the time the tabs receive them. Moving that member below the tabs would break this order.
frmApprove::frmApprove(shell::WindowContext& context)
    : m_state(context.state), m_windows(context.windows),
      m_teamLeader(new ResultTab(ApprovalTab::TeamLeader, m_state, m_windows, m_buttons, this)),
      m_section(new ResultTab(ApprovalTab::Section, m_state, m_windows, m_buttons, this)),
      m_lab(new JobTab(ApprovalTab::Lab, m_state, m_buttons, this)),
      m_japan(new JobTab(ApprovalTab::Japan, m_state, m_buttons, this))
{
    setWindowTitle(QStringLiteral("Approval"));
    buildLayout();
    for (ResultTab* tab : {m_teamLeader, m_section})
        new ResultTabActions(*tab, m_state, [this] { RefreshScreen(); });
    for (JobTab* tab : {m_lab, m_japan}) {
        new JobTabActions(*tab, m_state, [this] { RefreshScreen(); });
        connect(tab->cmd_detail, &QPushButton::clicked, this, &frmApprove::cmd_detail_Click);
    }
    connect(Image3, &QToolButton::clicked, this, [this] { m_windows.close(shell::forms::frmApprove); });
    Form_Load();
}

void frmApprove::buildLayout()
{
    TabApproved = new QTabWidget(this);
    TabApproved->setObjectName(QStringLiteral("TabApproved"));
    TabApproved->addTab(m_teamLeader, RoleTabCaption(ApprovalTab::TeamLeader));
    TabApproved->addTab(m_section, RoleTabCaption(ApprovalTab::Section));
    TabApproved->addTab(m_lab, RoleTabCaption(ApprovalTab::Lab));
    TabApproved->addTab(m_japan, RoleTabCaption(ApprovalTab::Japan));

    Image3 = new QToolButton(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Image3->setToolTip(QStringLiteral("Close"));
    Image3->setAutoRaise(true);
    TabApproved->setCornerWidget(Image3, Qt::TopRightCorner);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(TabApproved);
    resize(1180, 720);
}

// The server clock and the combo lists are read once and shared, so both result tabs start from
// the same moment and the same choices.
void frmApprove::Form_Load()
{
    db::Database& db = m_state.db();
    const QDateTime now = db.serverNow();
    const ApprovalComboLists lists{ActiveMethods(db), ActiveTeamLeaderNames(db), ActiveStaffNames(db)};
    m_teamLeader->load(now, lists);
    m_section->load(now, lists);
    m_lab->load(now);
    m_japan->load(now);
    for (ResultTab* tab : {m_teamLeader, m_section})
        tab->showButtonStates();
    for (JobTab* tab : {m_lab, m_japan})
        tab->showButtonStates();
    showRoleTabs();
}

void frmApprove::showRoleTabs()
{
    const ApprovalActor user = ApprovalActorOf(m_state);
    // The tab's position is cast straight to ApprovalTab, so the addTab order in buildLayout has
    // to match the enum values. RefreshScreen relies on the same match in the other direction.
    for (int tab = 0; tab < TabApproved->count(); ++tab)
        TabApproved->setTabVisible(tab, SeesRoleTab(ApprovalTab(tab), user));
    // These tests are not exclusive. A user who is both team leader and section manager has both
    // lists searched and ends on the section tab, because the later setCurrentWidget wins.
    if (user.teamLeader) {
        TabApproved->setCurrentWidget(m_teamLeader);
        m_teamLeader->setStatusTab(kResultEnteredTab);
        m_teamLeader->search();
    }
    if (user.sectionManager) {
        TabApproved->setCurrentWidget(m_section);
        m_section->setStatusTab(kApprovedResultTab);
        m_section->search();
    }
    if (user.labManager) {
        TabApproved->setCurrentWidget(m_lab);
        m_lab->setStatusTab(kProcessingJobTab);
        m_lab->search();
    }
    if (user.finalApprover) {
        TabApproved->setCurrentWidget(m_japan);
        m_lab->search();
        m_japan->search();
    }
}

void frmApprove::RefreshScreen()
{
    if (TabApproved->isTabVisible(int(ApprovalTab::TeamLeader)))
        m_teamLeader->search();
    if (TabApproved->isTabVisible(int(ApprovalTab::Section)))
        m_section->search();
    if (TabApproved->isTabVisible(int(ApprovalTab::Lab)))
        m_lab->search();
    if (TabApproved->isTabVisible(int(ApprovalTab::Japan)))
        m_japan->search();
}

void frmApprove::cmd_detail_Click()
{
    if (!OpensDetailWindow(ApprovalActorOf(m_state)))
        return;
    // The flag has to be set before the window is shown: the detail window's constructor already
    // runs a search, which reads the flag and clears it.
    m_state.handOff.OpenedFromApproval = true; // the detail window's next search stays quiet when it finds nothing
    // The lists follow the approvals, reworks and cancellations of the detail window.
    if (auto* detail = qobject_cast<frmitemreworks*>(m_windows.show(shell::forms::frmitemreworks)))
        connect(detail, &frmitemreworks::linesDecided, this, &frmApprove::RefreshScreen, Qt::UniqueConnection);
}

void frmApprove::closeEvent(QCloseEvent* event)
{
    m_windows.close(shell::forms::frmitemreworks);
    event->accept();
}

} // namespace pelmora::approval::ui
