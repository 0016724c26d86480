/*
 * Builds a menu of buttons from one table and, on a click, closes the menu and opens the chosen
 * window at a set size near the middle of the main window. The constructor reads the user's role
 * to enable the buttons, and open() checks the role again before it acts. Both steps use the same
 * table, so a button and the window it opens share a row.
 */
#include "changes/ui/FrmMenuEdit.h"

#include "common/AppState.h"
#include "shell/FormNames.h"
#include "shell/MainWindowPlacement.h"
#include "shell/WindowRegistry.h"
#include "widgets/NamedControl.h"
#include "widgets/Twips.h"
#include "widgets/WindowClosing.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora::changes::ui {

namespace {

struct MenuWindow {
    MenuEntry entry;
    const char* button;
    const char* caption;
    QLatin1StringView formName;
    int widthTwips;
    int heightTwips;
};

// open() finds a row by int(entry), so the rows must stand in the order of the MenuEntry values,
// starting at 0; a row out of place would open another button's window.
const MenuWindow kWindows[] = {
    {MenuEntry::ChangeRequests, "CBChang", "Change Request for Approved/Finished Samples", shell::forms::FrmChang,
     13410, 9345},
    {MenuEntry::RequestStatus, "CBStatus", "Status of Change Request", shell::forms::FrmAstatus, 13425, 9330},
    {MenuEntry::MethodDecisions, "CBMethod", "Method Name Approval", shell::forms::frmApproveMethod, 13410, 9345},
    {MenuEntry::ResultDecisions, "CBRull", "Result / Unit / LOD / LOQ  Approval", shell::forms::FrmApprovedRull, 13430,
     9345},
};

} // namespace

FrmMenuEdit::FrmMenuEdit(shell::WindowContext& context) : m_state(context.state), m_windows(context.windows)
{
    setWindowTitle(QStringLiteral("MENU"));
    setFixedSize(widgets::sizeOfTwips(6180, 4950, this));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    for (const MenuWindow& window : kWindows) {
        auto* button = widgets::named(new QPushButton(QString::fromLatin1(window.caption), this), window.button);
        button->setMinimumHeight(widgets::heightOfTwips(735, this));
        button->setEnabled(ChangeRights::menu().allows(m_state.CurrentRoleCode, window.entry));
        layout->addWidget(button);
        const MenuEntry entry = window.entry;
        connect(button, &QPushButton::clicked, this, [this, entry] { open(entry); });
    }
    layout->addStretch(1);
}

void FrmMenuEdit::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A child of the main window that is neither minimised nor maximised.
    widgets::ShowAsNormalSubWindow(this);
}

void FrmMenuEdit::open(MenuEntry entry)
{
    if (!ChangeRights::menu().allows(m_state.CurrentRoleCode, entry))
        return;
    const MenuWindow& chosen = kWindows[int(entry)];
    // Looked up before the menu is closed, while window() still leads from the menu to the main
    // window.
    auto* mainWindow = qobject_cast<QMainWindow*>(window());
    shell::WindowRegistry& windows = m_windows;
    windows.close(shell::forms::FrmMenuEdit); // goes when control returns to the event loop
    QWidget* opened = windows.show(chosen.formName);
    if (!opened)
        return;
    // Inside an MDI area the frame around the content is what gets sized and placed; a window
    // without such a frame is sized itself.
    auto* subWindow = qobject_cast<QMdiSubWindow*>(opened->parentWidget());
    QWidget* frame = subWindow ? static_cast<QWidget*>(subWindow) : opened;
    frame->resize(widgets::sizeOfTwips(chosen.widthTwips, chosen.heightTwips, opened));
    if (mainWindow)
        shell::PlaceNearMiddle(frame, *mainWindow, 1, 120);
}

} // namespace pelmora::changes::ui
