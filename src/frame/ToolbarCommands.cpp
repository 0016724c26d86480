/*
 * Turns the key of a clicked toolbar button or drop-down entry into an action. Each click handler
 * first asks the role's rights, then looks the key up in one table of window commands; a match is
 * handed to the window registry as a request. Keys without a row are dealt with in the handlers:
 * toolbar switching, logout and exit, which go ahead once the windows concerned have closed.
 * Commands also leave flags in the shared hand-off state for the registration screen and receipt
 * mode.
 */
#include "frame/ToolbarCommands.h"

#include "common/AppState.h"
#include "frame/Toolbars.h"
#include "shell/FormNames.h"
#include "shell/MainWindowPlacement.h"
#include "shell/WindowRegistry.h"
#include "widgets/Prompter.h"
#include "workflow/ToolbarRights.h"

#include <QMainWindow>
#include <QToolBar>

namespace pelmora::frame {

namespace {

const QString kRegistration = shell::forms::frmSample_regisJBL;
// The key of the button whose drop-down list holds the entries of Toolbar2_ButtonMenuClick.
const QString kDropDownButton = QStringLiteral("reserve_and_edit");
// These two must equal the keys of the table rows below and of the entries in toolbarDesign, since
// they are compared as plain text.
const QString kReserve = QStringLiteral("reserve");
const QString kSampleEdit = QStringLiteral("sample edit");

// Nothing leaves ReceiptMode as the previous command left it, so the flag carries over from one
// command to the next until a row that sets it runs.
enum class ThenSets { Nothing, ReceiptModeOn, ReceiptModeOff };

// One row of the table. closeFirst and leftOpen go to the registry as they are; heightOfToolbar
// and offsetTwips go to PlaceNearMiddle. A twip is 1/1440 inch, so an offset of 120 is 8 pixels at
// 96 dpi. thenSets comes last with a default so that rows which leave the flag alone can omit it.
struct OpenCommand {
    ToolbarCommands::Handler handler;
    QString key;
    QString target;
    QStringList closeFirst;
    bool focus;
    int heightOfToolbar;
    int offsetTwips;
    QStringList leftOpen;
    ThenSets thenSets = ThenSets::Nothing;
};

// The window commands: what each opens, what it closes first and leaves open, where it goes.
const QList<OpenCommand>& openCommands()
{
    // The registration screen is closed first by every row except "jbl", which opens it, and
    // "date_entry". A new row has to decide this for itself, as nothing adds it by default.
    const QStringList registration{kRegistration};
    const QString menuEdit = shell::forms::FrmMenuEdit;
    const QString mrl = shell::forms::frmItemMRL;
    constexpr auto T1 = ToolbarCommands::Handler::Toolbar1Button;
    constexpr auto T2 = ToolbarCommands::Handler::Toolbar2Button;
    constexpr auto T2Menu = ToolbarCommands::Handler::Toolbar2Menu;
    static const QList<OpenCommand> table = {
        {T1, "section", shell::forms::frmconfig, registration, false, 1, 120, {}},
        {T1, "product", shell::forms::frmMaster, registration, false, 1, 120, {}},
        {T1, "item", shell::forms::frmitem, registration, false, 1, 120, {}},
        {T1, "quotation", shell::forms::frmQuotation, registration, false, 1, 120, {}},
        {T1, "jbl", kRegistration, {}, true, 1, 135, {}, ThenSets::ReceiptModeOn},
        {T1, "information", shell::forms::frmInformation, registration, true, 1, 120, {}},
        {T1, "ScheduledTasks", shell::forms::frmScheduledTasks, registration, true, 1, 180, {menuEdit}},
        {T1, "Approve", shell::forms::frmApprove, registration, true, 1, 70, {menuEdit}},
        {T2, "date_entry", shell::forms::frmDateEntry, {}, true, 1, 120, {}},
        {T2, "iso", shell::forms::frmIso, registration, false, 1, 120, {}},
        {T2, "price_list", shell::forms::frmPriceList, registration, false, 1, 120, {}},
        {T2, "manage_mrl", mrl, registration, false, 1, 120, {}},
        {T2Menu,
         "reserve",
         shell::forms::frmMenuBatchReserve,
         registration,
         true,
         2,
         120,
         {shell::forms::frmScheduledTasks, menuEdit, mrl},
         ThenSets::ReceiptModeOff},
        {T2Menu, "sample edit", menuEdit, registration, true, 2, 120, {mrl}},
        {T2Menu, "update item", shell::forms::frmEditItem, {kRegistration, menuEdit}, true, 1, 120, {mrl}},
        {T2Menu, "update task", shell::forms::frmEditChemist, registration, true, 2, 120, {menuEdit, mrl}},
    };
    return table;
}

} // namespace

// The frame becomes the QObject parent and deletes this object with itself. The other arguments
// are kept as references, so they must live as long as the commands can be reached.
ToolbarCommands::ToolbarCommands(common::AppState& state, shell::WindowRegistry& windows, Toolbars& toolbars,
                                 QMainWindow& frame)
    : QObject(&frame), m_state(state), m_windows(windows), m_toolbars(toolbars), m_frame(frame)
{
}

// An entry needs two permissions: for "update item" the button reserve_and_edit is asked first,
// then the entry under it. A denied button therefore shuts off its whole list.
bool ToolbarCommands::allowed(int toolbar, const QString& buttonKey, const QString& entryKey) const
{
    const common::Role role = m_state.CurrentRoleCode;
    if (workflow::ToolbarRights::isDenied(role, workflow::toolbarActionName(toolbar, buttonKey)))
        return false;
    return entryKey.isEmpty()
           || !workflow::ToolbarRights::isDenied(role, workflow::toolbarActionName(toolbar, buttonKey, entryKey));
}

void ToolbarCommands::Toolbar1_ButtonClick(const QString& key)
{
    // A command asks the rights itself: it may be reached other than through its enabled button.
    if (!allowed(1, key))
        return;
    // Set before the lookup, so that the registration screen finds it already true when "jbl"
    // opens it. Every permitted Toolbar1 button sets it, including those that open no window.
    m_state.handOff.RegistrationOpenBlank = true;
    if (runOpenCommand(Handler::Toolbar1Button, key))
        return;
    // Toolbar1's EDIT is the sample edit menu, as the EDIT entry of Toolbar2's drop-down list.
    if (key == kSampleEdit)
        runOpenCommand(Handler::Toolbar2Menu, key);
    else if (key == QLatin1String("menu2"))
        switchToolbars(2, {});
    else if (key == QLatin1String("logout"))
        logout();
    else if (key == QLatin1String("exit"))
        exit();
}

void ToolbarCommands::Toolbar2_ButtonClick(const QString& key)
{
    if (!allowed(2, key))
        return;
    // Going back to toolbar 1 spares an open registration screen, whereas "menu2" passes an empty
    // list and asks every managed window to close.
    if (key == QLatin1String("menu1"))
        switchToolbars(1, {kRegistration});
    else
        runOpenCommand(Handler::Toolbar2Button, key);
}

// The key test at the top matters because the lookup below uses the rows of Toolbar2's list:
// without it, "update item" or "update task" would find a row from here too.
void ToolbarCommands::Toolbar1_ButtonMenuClick(const QString& key)
{
    // The entries of Toolbar1's drop-down list (RESERVE, EDIT) open what the same entries of
    // Toolbar2's list open, under Toolbar1's own rights.
    if (key != kReserve && key != kSampleEdit)
        return;
    if (!allowed(1, kDropDownButton, key))
        return;
    runOpenCommand(Handler::Toolbar2Menu, key);
}

void ToolbarCommands::Toolbar2_ButtonMenuClick(const QString& key)
{
    if (!allowed(2, kDropDownButton, key))
        return;
    runOpenCommand(Handler::Toolbar2Menu, key);
}

// Returns whether a row matched, not whether the window opened. Toolbar1_ButtonClick relies on
// false to go on to its special keys.
bool ToolbarCommands::runOpenCommand(Handler handler, const QString& key)
{
    for (const OpenCommand& command : openCommands()) {
        // Handler and key must both match, and case counts: "Approve" is found, "approve" is not.
        if (command.handler != handler || command.key != key)
            continue;
        shell::MainScreenRequest request;
        request.target = command.target;
        request.closeFirst = command.closeFirst;
        request.leftOpen = command.leftOpen;
        request.focus = command.focus;
        // Capturing the row by reference holds even if the registry keeps the function, because
        // the table is static and outlives this call.
        request.place = [this, &command](QWidget* window) {
            shell::PlaceNearMiddle(window, m_frame, command.heightOfToolbar, command.offsetTwips);
        };
        // ReceiptMode changes after this call returns, so code that runs inside it still sees the
        // previous value.
        m_windows.openMainScreen(request);
        if (command.thenSets == ThenSets::ReceiptModeOn)
            m_state.handOff.ReceiptMode = true;
        else if (command.thenSets == ThenSets::ReceiptModeOff)
            m_state.handOff.ReceiptMode = false;
        return true;
    }
    return false;
}

void ToolbarCommands::switchToolbars(int show, const QStringList& keepOpen)
{
    // Switching keeps work that a window will not give up: a refusal leaves the toolbar as it is.
    if (!m_windows.closeManagedExcept(keepOpen).isEmpty())
        return;
    // With show 2, toolbar 1 is hidden and then 2 shown; hiding first keeps both from being
    // visible together.
    m_toolbars.toolbar(show == 1 ? 2 : 1)->hide();
    m_toolbars.toolbar(show)->show();
}

// The order is question, closing, signal: a "no" or a window that stays open ends the method
// before the signal. SessionController answers the main window's signal of the same name by
// closing the database and showing the login, so no window may still be working by then.
void ToolbarCommands::logout()
{
    if (!widgets::ask({QStringLiteral("Confirm"), QStringLiteral("Are you sure you want to logout"),
                       widgets::MessageKind::WarningQuestion}))
        return;
    if (!m_windows.closeAllWindows())
        return;
    emit logoutConfirmed();
}

void ToolbarCommands::exit()
{
    if (!widgets::ask({QStringLiteral("Confirm"), QStringLiteral("Are you sure you want to exit program"),
                       widgets::MessageKind::Question}))
        return;
    if (!m_windows.closeAllWindows())
        return;
    emit exitConfirmed();
}

} // namespace pelmora::frame
