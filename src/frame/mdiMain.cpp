/*
 * Puts together the main window: the area for child windows, the toolbars, the window registry and
 * the commands that link them. A toolbar signal carries a toolbar number and a key, which the
 * constructor's connections route to the matching ToolbarCommands method; confirmed logout and
 * exit come back as this window's own signals. MDIForm_Load needs a filled AppState and an open
 * database, and runs once per window, since it appends to the title.
 */
#include "frame/mdiMain.h"

#include "common/AppState.h"
#include "common/DemoDatabase.h"
#include "common/Roles.h"
#include "frame/ToolbarCommands.h"
#include "frame/Toolbars.h"
#include "shell/WindowRegistry.h"
#include "widgets/WindowMemory.h"
#include "workflow/MasterDataLookups.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>

namespace pelmora::frame {

namespace {

const QString kDesignCaption = QStringLiteral("Brisvane Co., Ltd.");
// The leading space separates it from the program version it is appended to.
const QString kRevision = QStringLiteral(" Rev:03.160128");

} // namespace

mdiMain::mdiMain(common::AppState& state, const shell::WindowRegistrar& windows, QWidget* parent)
    : QMainWindow(parent), m_state(state)
{
    setObjectName(QStringLiteral("mdiMain"));
    setWindowTitle(kDesignCaption);
    setAttribute(Qt::WA_DeleteOnClose);

    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("mdiArea"));
    m_area->setBackground(QColor(0x80, 0x80, 0x80));
    // A window larger than the area (a small screen) is reached through scroll bars.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);

    m_toolbars = new Toolbars(this);
    m_windows = std::make_unique<shell::WindowRegistry>(state, m_area, windows);
    // Created last of the three because it is handed the registry and the toolbars by reference.
    m_commands = new ToolbarCommands(state, *m_windows, *m_toolbars, *this);
    connect(m_toolbars, &Toolbars::buttonClicked, this, [this](int toolbar, const QString& key) {
        if (toolbar == 1)
            m_commands->Toolbar1_ButtonClick(key);
        else
            m_commands->Toolbar2_ButtonClick(key);
    });
    connect(m_toolbars, &Toolbars::menuEntryClicked, this, [this](int toolbar, const QString& key) {
        if (toolbar == 1)
            m_commands->Toolbar1_ButtonMenuClick(key);
        else
            m_commands->Toolbar2_ButtonMenuClick(key);
    });
    connect(m_commands, &ToolbarCommands::logoutConfirmed, this, &mdiMain::logoutConfirmed);
    connect(m_commands, &ToolbarCommands::exitConfirmed, this, &mdiMain::exitConfirmed);

    // Placeholder text until MDIForm_Load puts in the role and staff name.
    m_userPanel = new QLabel(QStringLiteral("user"), this);
    m_userPanel->setObjectName(QStringLiteral("StatusBar1Panel1"));
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(m_userPanel, 1);
    statusBar()->addPermanentWidget(
        new QLabel(QStringLiteral("Pelmora laboratory information management system"), this));
    widgets::WindowMemory::attach(this, this, objectName());
}

// Defined here, where WindowRegistry is a complete type, as the unique_ptr needs to delete it. The
// registry goes before the base class deletes the child widgets, m_area among them.
mdiMain::~mdiMain() = default;

void mdiMain::MDIForm_Load()
{
    m_userPanel->setText(m_state.CurrentRoleCode.description() + QStringLiteral(" : ") + m_state.CurrentStaffName);
    setWindowTitle(windowTitle() + QStringLiteral(" : ") + m_state.ServerName);
    // A DbError leaves the load here, with the server already in the title but the role's rights,
    // the demo variant and the version not yet applied.
    workflow::ExpireCommodities(m_state.db());
    // Rights are only taken away, so another role needs a newly built window.
    m_toolbars->ApplyRoleToToolbars(m_state.CurrentRoleCode);
    m_state.IsCertificateRole = m_state.CurrentRoleCode.isCertificateRole();
    // Must come before the version is appended: the title then ends " : server [DEMO] Version: "
    // and the version with its revision.
    if (common::IsDemoDatabase(m_state.DatabaseName))
        EnterDemoMode();
    setWindowTitle(windowTitle() + QStringLiteral(" Version: ") + m_state.ProgramVersion + kRevision);
    m_toolbars->toolbar(2)->hide();
}

void mdiMain::EnterDemoMode()
{
    setWindowTitle(windowTitle() + QStringLiteral(" [DEMO]"));
    m_toolbars->EnterDemoMode();
}

QMenu* mdiMain::createPopupMenu()
{
    // No menu offers to hide a toolbar: hiding Toolbar1 would leave no way to any screen.
    return nullptr;
}

void mdiMain::closeEvent(QCloseEvent* event)
{
    // The close box ends the program as EXIT does, without its question: the windows close
    // through their own close handling first, and one that keeps unsaved work keeps the program
    // open.
    if (!m_windows->closeAllWindows()) {
        event->ignore();
        return;
    }
    event->accept();
    // The same signal as a confirmed EXIT, sent only once the registry has closed its windows, so
    // receivers handle both ways out alike.
    emit exitConfirmed();
}

} // namespace pelmora::frame
