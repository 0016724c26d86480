/*
 * Assembles the tabs of the information window around a registry that lends some of the pages. The
 * constructor makes the menu, the tab widget and the pages, then fills the menu, loads the
 * monitoring tab and hides the tabs that the current role may not use. Signals are connected last,
 * so tab changes during this set-up notify no lent page. From then on a tab change tells the lent
 * page it uncovers, and a signal from the monitoring tab opens the registration screen.
 */
#include "information/ui/frmInformation.h"

#include "common/AppState.h"
#include "information/InformationRights.h"
#include "information/ui/ExpiredSampleTab.h"
#include "information/ui/MonitoringTab.h"
#include "shell/FormNames.h"
#include "shell/HostedPage.h"
#include "shell/MainWindowPlacement.h"
#include "shell/WindowRegistry.h"
#include "widgets/NamedControl.h"
#include "widgets/RunAction.h"

#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelmora::information::ui {

namespace {

// The values serve as tab indexes, so they must follow the order of the addTab calls in the
// constructor. The fourth has a suffix because ExpiredSampleTab already names a class here.
enum Tab { InformationTab, InternalReportTab, SalesSummaryTab, ExpiredSampleTabIndex, MultiPrintTab };

} // namespace

frmInformation::frmInformation(shell::WindowContext& context) : m_state(context.state), m_windows(context.windows)
{
    setWindowTitle(QStringLiteral("Information"));
    // The menu must exist before MonitoringTab receives its pointer; its entries can follow later,
    // since buildPopupMenu() fills the same object.
    Popmenu = widgets::named(new QMenu(QStringLiteral("Menu"), this), "Popmenu");
    SSTab1 = widgets::named(new QTabWidget(this), "SSTab1");
    information = new MonitoringTab(m_state, m_windows, Popmenu, SSTab1);
    expired = new ExpiredSampleTab(m_state, SSTab1);
    // The certificate page comes first: it applies its own button rule as it is made.
    QWidget* multiPrint = hostPage(shell::lent::InformationMultiPrint, "PrintMultipleCertificateHost");
    SSTab1->addTab(information, QStringLiteral("Information"));
    SSTab1->addTab(hostPage(shell::lent::InformationInternalReport, "InternalReportHost"),
                   QStringLiteral("&Internal Report"));
    SSTab1->addTab(hostPage(shell::lent::InformationSalesSummary, "SalesSummaryHost"),
                   QStringLiteral("S&ales Summary Report"));
    SSTab1->addTab(expired, QStringLiteral("&Expired Sample "));
    SSTab1->addTab(multiPrint, QStringLiteral("&Print Multiple Certificate"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    buildPopupMenu();
    load();
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmInformation::SSTab1_Click);
    connect(information, &MonitoringTab::goToApplication, this, &frmInformation::openRegistration);
}

QSize frmInformation::sizeHint() const
{
    return {1100, 760};
}

QWidget* frmInformation::hostPage(const QString& pageName, const char* hostName)
{
    auto* host = widgets::named(new QWidget(SSTab1), hostName);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the page to the layout makes it a direct child of the host, which is how
    // SSTab1_Click() finds it. Without a page the host stays empty, but its tab still holds its
    // place, so the indexes after it do not shift.
    if (QWidget* page = m_windows.createPage(pageName))
        layout->addWidget(page);
    return host;
}

void frmInformation::buildPopupMenu()
{
    Popmenu->addAction(QStringLiteral("Print Report"));
    Popmenu->addSeparator();
    m_windows.addMenuEntries(shell::lent::InformationPopupEntries, *Popmenu);
    Popmenu->addSeparator();
    QAction* about = Popmenu->addAction(QStringLiteral("About Us"));
    about->setObjectName(QStringLiteral("AU"));
    connect(about, &QAction::triggered, this, [this] { m_windows.showModal(shell::forms::frmAbout); });
}

void frmInformation::load()
{
    SSTab1->setCurrentIndex(InformationTab);
    widgets::RunAction(windowTitle(), [&] { information->load(); });
    ApplyTabRoleRights();
}

// Hiding a tab leaves the indexes of the others unchanged. The role is read during construction,
// so a later change of role does not alter a window that is already open.
void frmInformation::ApplyTabRoleRights()
{
    const common::Role role = m_state.CurrentRoleCode;
    const auto show = [&](int tab, InformationAction action) {
        SSTab1->setTabVisible(tab, InformationRights().allows(role, action));
    };
    show(InternalReportTab, InformationAction::InternalReportTab);
    show(SalesSummaryTab, InformationAction::SalesSummaryTab);
    show(ExpiredSampleTabIndex, InformationAction::ExpiredSampleTab);
}

void frmInformation::SSTab1_Click(int index)
{
    // A lent page that reads its lists afresh on entry does so now.
    QWidget* host = SSTab1->widget(index);
    // An index of -1 gives no widget, and a tab without a lent page as a direct child has nothing
    // to notify.
    if (auto* page = host ? host->findChild<shell::HostedPage*>(QString(), Qt::FindDirectChildrenOnly) : nullptr)
        page->pageShown();
}

void frmInformation::openRegistration()
{
    auto* mainWindow = qobject_cast<QMainWindow*>(window());
    shell::WindowRegistry& windows = m_windows;
    shell::MainScreenRequest request;
    request.target = shell::forms::frmSample_regisJBL;
    request.closeFirst = {shell::forms::frmInformation};
    request.focus = true;
    // The request names this form among those to close first, so the callback captures the main
    // window and not the form. The QPointer turns null if the main window is destroyed before the
    // callback runs.
    request.place = [mainWindow = QPointer<QMainWindow>(mainWindow)](QWidget* opened) {
        if (mainWindow)
            shell::PlaceNearMiddle(opened, *mainWindow, 1, 120);
    };
    windows.openMainScreen(request);
}

} // namespace pelmora::information::ui
