/*
 * Fires toolbar commands at a real main window, by key through ToolbarCommands or by triggering
 * the toolbar actions. The outcome is read from the set of open managed windows, the hand-off
 * flags in AppState, the visibility of the toolbars and the boxes that the prompter recorded. The
 * fixture replaces the factory of the registration window, so a test can put its own window there,
 * such as one that refuses to close. The current role is read when a command runs, so tests change
 * it in state between calls.
 */
#include "frame/ToolbarCommands.h"
#include "common/AppState.h"
#include "frame/MainScreens.h"
#include "frame/Toolbars.h"
#include "frame/mdiMain.h"
#include "shell/PlaceholderWindow.h"
#include "shell/WindowRegistry.h"
#include "support/RecordingPrompter.h"
#include "support/RefusingWindow.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pelmora::common;
using namespace pelmora::shell;
using namespace pelmora::frame;
using namespace pelmora::widgets;
using pelmora::test::RecordingPrompter;
using pelmora::test::RefusingWindow;

namespace {

// The form that the jbl command opens, and the one screen whose factory the fixture replaces.
const QString kRegistration = "frmSample_regisJBL";

class ToolbarCommandsTest : public ::testing::Test {
protected:
    ToolbarCommandsTest() : main(new mdiMain(state, windowsWithRefusableRegistration()))
    {
        state.CurrentRoleCode =
            pelmora::common::Role::fromStored("SSD"); // every command; the rights have tests of their own below
        main->resize(1200, 900);
        main->show();
    }
    ~ToolbarCommandsTest() override
    {
        // main is a guarded pointer: if the window is already gone, the closing is skipped and the
        // delete does nothing. A window that still refuses would get in the way here, so tests
        // that create one let it close before they end.
        if (main)
            main->windows().closeAllWindows();
        delete main;
        QApplication::processEvents();
    }

    // The frame's windows; the registration window is the refusing window that a test prepared.
    WindowRegistrar windowsWithRefusableRegistration()
    {
        WindowRegistrar registrar;
        registerFrameWindows(registrar);
        // Registering the existing definition again keeps its name, caption and kind and changes
        // only how the window is made.
        registrar.registerWindow(*registrar.definition(kRegistration), [this](WindowContext&) -> QWidget* {
            // The prepared window is handed out once and the member is cleared. Without that, a
            // later opening would return a window that may already have been deleted; it gets a
            // plain placeholder instead.
            if (nextRegistration)
                return std::exchange(nextRegistration, nullptr);
            return new PlaceholderWindow;
        });
        return registrar;
    }

    WindowRegistry& windows() { return main->windows(); }
    ToolbarCommands& commands() { return main->commands(); }

    void openEveryManagedWindow()
    {
        for (const WindowDefinition& definition : mainScreenDefinitions())
            windows().show(definition.formName);
    }

    // Asks only for the names in the main screen definitions, so a whole outcome can be compared
    // as one set and other windows do not disturb it.
    QSet<QString> openManagedWindows()
    {
        QSet<QString> open;
        for (const WindowDefinition& definition : mainScreenDefinitions()) {
            if (windows().isOpen(definition.formName))
                open.insert(definition.formName);
        }
        return open;
    }

    // Opens the registration with a window that refuses to close, and returns it so that the test
    // can lift the refusal. The registration must not be open beforehand: showing an open screen
    // keeps its window, and the prepared one would stay waiting in nextRegistration.
    RefusingWindow* makeRegistrationRefuse()
    {
        auto* window = new RefusingWindow;
        nextRegistration = window;
        windows().show(kRegistration);
        return window;
    }

    // state and nextRegistration stand before main because the initialiser of main uses state and
    // a factory that reads nextRegistration through this.
    AppState state;
    QWidget* nextRegistration = nullptr;
    QPointer<mdiMain> main;
    RecordingPrompter prompter;
};

struct CommandCase {
    ToolbarCommands::Handler handler;
    QString key;
    QString target;
    // The screens that the command spares, besides its own target.
    QStringList leftOpen;
};

// The handler is part of the case because a key counts only in its own handler: "reserve" opens a
// screen from Toolbar2's menu but does nothing as a Toolbar1 button.
void run(ToolbarCommands& commands, ToolbarCommands::Handler handler, const QString& key)
{
    switch (handler) {
    case ToolbarCommands::Handler::Toolbar1Button:
        commands.Toolbar1_ButtonClick(key);
        break;
    case ToolbarCommands::Handler::Toolbar2Button:
        commands.Toolbar2_ButtonClick(key);
        break;
    case ToolbarCommands::Handler::Toolbar2Menu:
        commands.Toolbar2_ButtonMenuClick(key);
        break;
    }
}

} // namespace

TEST_F(ToolbarCommandsTest, EachCommandOpensItsScreenAndClosesTheOthersExceptItsExceptions)
{
    using H = ToolbarCommands::Handler;
    const std::vector<CommandCase> cases = {
        {H::Toolbar1Button, "section", "frmconfig", {}},
        {H::Toolbar1Button, "product", "frmMaster", {}},
        {H::Toolbar1Button, "item", "frmitem", {}},
        {H::Toolbar1Button, "quotation", "frmQuotation", {}},
        {H::Toolbar1Button, "jbl", kRegistration, {}},
        {H::Toolbar1Button, "information", "frmInformation", {}},
        {H::Toolbar1Button, "ScheduledTasks", "frmScheduledTasks", {"FrmMenuEdit"}},
        {H::Toolbar1Button, "Approve", "frmApprove", {"FrmMenuEdit"}},
        {H::Toolbar2Button, "date_entry", "frmDateEntry", {}},
        {H::Toolbar2Button, "iso", "frmIso", {}},
        {H::Toolbar2Button, "price_list", "frmPriceList", {}},
        {H::Toolbar2Button, "manage_mrl", "frmItemMRL", {}},
        {H::Toolbar2Menu, "reserve", "frmMenuBatchReserve", {"frmScheduledTasks", "FrmMenuEdit", "frmItemMRL"}},
        {H::Toolbar2Menu, "sample edit", "FrmMenuEdit", {"frmItemMRL"}},
        {H::Toolbar2Menu, "update item", "frmEditItem", {"frmItemMRL"}},
        {H::Toolbar2Menu, "update task", "frmEditChemist", {"FrmMenuEdit", "frmItemMRL"}},
    };
    for (const CommandCase& c : cases) {
        // With all screens open first, one that the command wrongly spares or wrongly closes shows
        // up in the set. For "ScheduledTasks", exactly frmScheduledTasks and FrmMenuEdit must
        // remain.
        openEveryManagedWindow();
        run(commands(), c.handler, c.key);
        QSet<QString> expected(c.leftOpen.begin(), c.leftOpen.end());
        expected.insert(c.target);
        EXPECT_EQ(openManagedWindows(), expected) << qPrintable(c.key);
        QWidget* target = windows().find(c.target);
        ASSERT_NE(target, nullptr) << qPrintable(c.key);
        // The target must sit in the MDI area as a child and not as a window of its own.
        EXPECT_NE(qobject_cast<QMdiSubWindow*>(target->parentWidget()), nullptr)
            << "child window: " << qPrintable(c.key);
        windows().closeAllWindows();
    }
}

TEST_F(ToolbarCommandsTest, ACommandThatTheRoleMayNotUseDoesNothingHoweverItIsReached)
{
    using H = ToolbarCommands::Handler;
    struct RightsCase {
        QString role;
        ToolbarCommands::Handler handler;
        QString key;
        QString target;
        bool allowed;
    };
    // Rights hold for single entries and not for a whole menu: SM may use "update task" but not
    // "update item". The code XYZ, which stands for no known role, is refused.
    const std::vector<RightsCase> cases = {
        {"CS", H::Toolbar1Button, "jbl", kRegistration, false},
        {"RC", H::Toolbar1Button, "jbl", kRegistration, true},
        {"RC ", H::Toolbar1Button, "Approve", "frmApprove", false},
        {"Chm", H::Toolbar1Button, "information", "frmInformation", false},
        {"LM", H::Toolbar2Button, "date_entry", "frmDateEntry", false},
        {"XYZ", H::Toolbar2Button, "date_entry", "frmDateEntry", false},
        {"RC", H::Toolbar2Button, "date_entry", "frmDateEntry", true},
        {"SM", H::Toolbar2Menu, "update item", "frmEditItem", false},
        {"SM", H::Toolbar2Menu, "update task", "frmEditChemist", true},
        {"AstLM", H::Toolbar2Menu, "update task", "frmEditChemist", false},
    };
    for (const RightsCase& c : cases) {
        state.CurrentRoleCode = pelmora::common::Role::fromStored(c.role);
        // Cleared before each case, so the flag shows whether a Toolbar1 click got past the rights
        // check. A refused click must leave it false.
        state.handOff.RegistrationOpenBlank = false;
        run(commands(), c.handler, c.key);
        EXPECT_EQ(windows().isOpen(c.target), c.allowed) << qPrintable(c.role) << " " << qPrintable(c.key);
        if (c.handler == H::Toolbar1Button) {
            EXPECT_EQ(state.handOff.RegistrationOpenBlank, c.allowed) << qPrintable(c.role) << " " << qPrintable(c.key);
        }
        windows().closeAllWindows();
    }
    state.CurrentRoleCode = pelmora::common::Role::fromStored("Chm"); // MENU 2 is open to every role, LOGOUT too
    commands().Toolbar1_ButtonClick("menu2");
    EXPECT_FALSE(main->toolbars().toolbar(2)->isHidden());
    EXPECT_TRUE(prompter.empty());
}

TEST_F(ToolbarCommandsTest, KeysWithoutACommandDoNothing)
{
    openEveryManagedWindow();
    const QSet<QString> before = openManagedWindows();
    // "jbi" has no command, "reserve_and_edit" belongs to a button that only drops its list,
    // "Section" differs in case, and "reserve" is an entry of a list and not a button.
    for (const char* key : {"jbi", "reserve_and_edit", "Section", "reserve"})
        commands().Toolbar1_ButtonClick(key);
    // The same key has a command in Toolbar2's menu handler, so the two lists do not share their
    // keys.
    commands().Toolbar1_ButtonMenuClick("update item");
    commands().Toolbar2_ButtonClick("reserve_and_edit");
    commands().Toolbar2_ButtonMenuClick("Reserve");
    EXPECT_EQ(openManagedWindows(), before);
    EXPECT_TRUE(prompter.empty());
}

TEST_F(ToolbarCommandsTest, Toolbar1sReserveAndEditOpenWhatToolbar2sEntriesOpenUnderToolbar1sRights)
{
    // Each case on a fresh main window: the rights only ever take buttons away.
    struct Case {
        const char* role;
        int button;        // Toolbar1 position
        int entry;         // 0: the button itself
        const char* opens; // nullptr: nothing opens
    };
    const std::vector<Case> cases = {
        {"RC", 6, 0, nullptr},                 // JBI: hidden, no command
        {"SSD", 10, 1, "frmMenuBatchReserve"}, // RESERVE / EDIT, RESERVE
        {"AsstGM", 10, 1, nullptr},            //   the entry is off for the role
        {"CS", 10, 1, nullptr},                //   the whole button is off for the role
        {"LM", 10, 2, "FrmMenuEdit"},          // RESERVE / EDIT, EDIT
        {"Chm", 10, 2, nullptr},
        {"SSD", 11, 0, "FrmMenuEdit"}, // EDIT
        {"Cert", 11, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 button %2 entry %3").arg(c.role).arg(c.button).arg(c.entry).toStdString());
        mdiMain window(state, windowsWithRefusableRegistration());
        window.show();
        // Both settings are needed: the role in state decides whether a command runs, while
        // ApplyRoleToToolbars sets which items are enabled.
        state.CurrentRoleCode = pelmora::common::Role::fromStored(c.role);
        window.toolbars().ApplyRoleToToolbars(pelmora::common::Role::fromStored(c.role));
        QAction* item = window.toolbars().action({1, c.button, c.entry});
        ASSERT_NE(item, nullptr);
        // Set to true so that the clearing by RESERVE can be seen afterwards.
        state.handOff.ReceiptMode = true;
        // The user's click, and the command reached other than through an enabled item.
        item->trigger();
        // QAction::trigger does nothing on a disabled item, so the click alone would not show
        // whether the command checks the right itself. Calling the handler with the item's key,
        // which is its object name, goes round the disabled item.
        const QString key = item->objectName();
        if (c.entry > 0)
            window.commands().Toolbar1_ButtonMenuClick(key);
        else
            window.commands().Toolbar1_ButtonClick(key);
        // Each screen is checked, so one opened by mistake is found too. When opens is null, the
        // && stops before the comparison and every screen must be closed.
        for (const WindowDefinition& definition : mainScreenDefinitions())
            EXPECT_EQ(window.windows().isOpen(definition.formName), c.opens && definition.formName == c.opens)
                << qPrintable(definition.formName);
        if (c.opens && QString(c.opens) == "frmMenuBatchReserve") {
            EXPECT_FALSE(state.handOff.ReceiptMode) << "RESERVE is the booking of Toolbar2's RESERVE";
        }
        window.windows().closeAllWindows();
    }
    EXPECT_FALSE(main->toolbars().action({1, 6, 0})->isVisible()) << "JBI is never shown";
}

TEST_F(ToolbarCommandsTest, TheFaceOfEitherDropDownButtonOpensItsList)
{
    for (int toolbar : {1, 2}) {
        // The drop-down button is the tenth on Toolbar1 and the third on Toolbar2.
        QAction* button = main->toolbars().action({toolbar, toolbar == 1 ? 10 : 3, 0});
        auto* face = qobject_cast<QToolButton*>(main->toolbars().toolbar(toolbar)->widgetForAction(button));
        ASSERT_NE(face, nullptr);
        // In this mode a press on the face opens the list at once and does not trigger the
        // button's own action, which would find no command for its key.
        EXPECT_EQ(face->popupMode(), QToolButton::InstantPopup) << toolbar;
        EXPECT_EQ(face->defaultAction(), button);
        EXPECT_NE(button->menu(), nullptr);
    }
}

TEST_F(ToolbarCommandsTest, AScreenLargerThanTheRoomKeepsItsTitleBarInTheArea)
{
    main->resize(800, 500);
    // Lets the new size reach the MDI area before a screen is placed in it.
    QApplication::processEvents();
    auto* big = new PlaceholderWindow;
    // Wider and taller than the main window: centring a width of 1000 in 800 would give about
    // -100, so the position has to be held at 0.
    big->setMinimumSize(1000, 900);
    nextRegistration = big;
    commands().Toolbar1_ButtonClick("jbl");
    auto* frame = qobject_cast<QMdiSubWindow*>(windows().find(kRegistration)->parentWidget());
    EXPECT_EQ(frame->pos(), QPoint(0, 0)) << "centred it would start above and left of the area";

    // The big window must be closed first, or the next click would keep it and never ask for the
    // small one.
    windows().closeAllWindows();
    main->resize(1366, 768);
    QApplication::processEvents();
    auto* small = new PlaceholderWindow;
    small->setFixedSize(900, 560);
    nextRegistration = small;
    commands().Toolbar1_ButtonClick("jbl");
    frame = qobject_cast<QMdiSubWindow*>(windows().find(kRegistration)->parentWidget());
    const QRect room = main->mdiArea()->viewport()->rect();
    EXPECT_TRUE(room.contains(frame->geometry())) << "a window that fits lies wholly inside";
}

TEST_F(ToolbarCommandsTest, PressingAnOpenScreenAgainKeepsItAndMovesItBack)
{
    commands().Toolbar1_ButtonClick("section");
    QWidget* config = windows().find("frmconfig");
    auto* frame = qobject_cast<QMdiSubWindow*>(config->parentWidget());
    const QPoint placed = frame->pos();
    // Moved away as a user might do it, and marked with a property that a newly built window would
    // not have. The second press must then find the same widget and put it back.
    frame->move(0, 0);
    config->setProperty("typed", "kept");

    commands().Toolbar1_ButtonClick("section");
    EXPECT_EQ(windows().find("frmconfig"), config);
    EXPECT_EQ(config->property("typed").toString(), "kept");
    EXPECT_EQ(frame->pos(), placed);
}

TEST_F(ToolbarCommandsTest, ScreensArePlacedNearTheMiddleBelowTheToolbarWithTheirOffset)
{
    commands().Toolbar1_ButtonClick("section");
    commands().Toolbar1_ButtonClick("jbl");
    auto* frame = qobject_cast<QMdiSubWindow*>(windows().find(kRegistration)->parentWidget());
    const QSize outer = main->frameGeometry().size();
    const int toolbar = main->toolbars().toolbar(1)->sizeHint().height();
    // The offset grows with the resolution: at 96 dots per inch, 135 * 96 / 1440 gives 9 pixels.
    const int offset = 135 * frame->logicalDpiY() / 1440;
    EXPECT_EQ(frame->x(), (outer.width() - frame->frameGeometry().width()) / 2);
    // The window is centred on the whole main window, but its position counts from the MDI area
    // below the toolbar. That is why the toolbar's height is taken off, then half the status bar,
    // before the offset is added.
    EXPECT_EQ(frame->y(), (outer.height() - frame->frameGeometry().height()) / 2 - toolbar
                              - main->statusBar()->height() / 2 + offset);
}

TEST_F(ToolbarCommandsTest, ARegistrationThatRefusesToCloseStaysBesideTheNewScreen)
{
    RefusingWindow* registration = makeRegistrationRefuse();
    commands().Toolbar1_ButtonClick("section");
    // The refusal does not hold back the new screen: both stay open. A toolbar switch, by
    // contrast, stops at a refusal.
    EXPECT_EQ(openManagedWindows(), (QSet<QString>{"frmconfig", kRegistration}));
    EXPECT_GE(registration->closeAttempts, 1);
    // Lets the window close when the fixture's destructor closes all windows.
    registration->refusing = false;
}

TEST_F(ToolbarCommandsTest, EveryToolbar1ClickAsksForABlankRegistrationAndReceiptModeFollowsItsCommands)
{
    // The list includes a key without a command and two questions answered No, so the flag must be
    // set by the click itself and not by a command that succeeds.
    for (const char* key : {"section", "menu2", "jbi", "logout", "exit"}) {
        state.handOff.RegistrationOpenBlank = false;
        prompter.answerNext({MessageAnswer::No});
        commands().Toolbar1_ButtonClick(key);
        EXPECT_TRUE(state.handOff.RegistrationOpenBlank) << key;
    }
    // Starts from false so that each step shows: jbl turns the mode on, "sample edit" leaves it as
    // it is and "reserve" turns it off.
    state.handOff.ReceiptMode = false;
    commands().Toolbar1_ButtonClick("jbl");
    EXPECT_TRUE(state.handOff.ReceiptMode);
    commands().Toolbar2_ButtonMenuClick("sample edit");
    EXPECT_TRUE(state.handOff.ReceiptMode);
    commands().Toolbar2_ButtonMenuClick("reserve");
    EXPECT_FALSE(state.handOff.ReceiptMode);
}

TEST_F(ToolbarCommandsTest, MenuSwitchesChangeToolbarsAndOnlyMenu1KeepsTheRegistration)
{
    QToolBar* toolbar1 = main->toolbars().toolbar(1);
    QToolBar* toolbar2 = main->toolbars().toolbar(2);
    openEveryManagedWindow();
    commands().Toolbar1_ButtonClick("menu2");
    // Going to Toolbar2 closes the registration along with the others, while the way back below
    // spares it.
    EXPECT_TRUE(openManagedWindows().isEmpty());
    EXPECT_TRUE(toolbar1->isHidden());
    EXPECT_FALSE(toolbar2->isHidden());

    // Opened again because the first switch closed everything, and the way back has to have
    // something to close.
    openEveryManagedWindow();
    commands().Toolbar2_ButtonClick("menu1");
    EXPECT_EQ(openManagedWindows(), QSet<QString>{kRegistration});
    EXPECT_FALSE(toolbar1->isHidden());
    EXPECT_TRUE(toolbar2->isHidden());
}

TEST_F(ToolbarCommandsTest, AToolbarSwitchStopsWhenAWindowKeepsItsWork)
{
    RefusingWindow* registration = makeRegistrationRefuse();
    commands().Toolbar1_ButtonClick("menu2");
    // The toolbars change only after every window has closed. Here the registration refuses, so
    // Toolbar1 stays.
    EXPECT_FALSE(main->toolbars().toolbar(1)->isHidden());
    EXPECT_TRUE(windows().isOpen(kRegistration));
    registration->refusing = false;
}

TEST_F(ToolbarCommandsTest, LogoutAsksFirstAndNoChangesNothing)
{
    // The spy has to exist before the click, as it counts only what is emitted after its creation.
    QSignalSpy logout(main.data(), &mdiMain::logoutConfirmed);
    openEveryManagedWindow();
    prompter.answerNext({MessageAnswer::No});
    commands().Toolbar1_ButtonClick("logout");
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().text, "Are you sure you want to logout");
    EXPECT_EQ(prompter.last().title, "Confirm");
    EXPECT_EQ(prompter.last().styleValue(), 52);
    // 27 is the number of main screens, so the No closed none of them.
    EXPECT_EQ(openManagedWindows().size(), 27);
    EXPECT_EQ(logout.count(), 0);
}

TEST_F(ToolbarCommandsTest, LogoutAndExitCloseEveryWindowOnYesAndStopAtARefusal)
{
    struct Case {
        QString key;
        QString question;
        int style;
        const char* signal;
    };
    // The signal is part of the case data, so it is given in the string form of SIGNAL. Its text
    // must match the declared signal exactly, or the spy will record nothing.
    for (const Case& c : {Case{"logout", "Are you sure you want to logout", 52, SIGNAL(logoutConfirmed())},
                          Case{"exit", "Are you sure you want to exit program", 36, SIGNAL(exitConfirmed())}}) {
        QSignalSpy confirmed(main.data(), c.signal);
        // Each pass begins with no window open, because the one before ended by closing them all.
        // The new refusing window is therefore really the one shown.
        RefusingWindow* registration = makeRegistrationRefuse();
        windows().show("frmIso");
        prompter.clear();
        prompter.answerNext({MessageAnswer::Yes});
        commands().Toolbar1_ButtonClick(c.key);
        EXPECT_EQ(prompter.lastText(), c.question);
        EXPECT_EQ(prompter.last().styleValue(), c.style);
        // A Yes alone is not enough: the signal is sent only once every window has closed.
        EXPECT_EQ(confirmed.count(), 0) << "a refusal stops " << qPrintable(c.key);
        EXPECT_TRUE(windows().isOpen(kRegistration));

        registration->refusing = false;
        // The stopped command can be repeated, but it asks again and needs an answer of its own.
        prompter.answerNext({MessageAnswer::Yes});
        commands().Toolbar1_ButtonClick(c.key);
        EXPECT_EQ(confirmed.count(), 1) << qPrintable(c.key);
        EXPECT_TRUE(openManagedWindows().isEmpty());
    }
}

TEST_F(ToolbarCommandsTest, TheToolbarsCanNeitherBeHiddenNorMoved)
{
    for (int number : {1, 2}) {
        QToolBar* toolbar = main->toolbars().toolbar(number);
        EXPECT_FALSE(toolbar->isMovable());
        EXPECT_FALSE(toolbar->isFloatable());
        // A toolbar's toggle action is what menus use to hide it, so it has to stay out of sight.
        EXPECT_FALSE(toolbar->toggleViewAction()->isVisible());
    }
    QToolBar* toolbar1 = main->toolbars().toolbar(1);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), toolbar1->mapToGlobal(QPoint(5, 5)));
    // sendEvent delivers at once, so a popup opened by the right click would already be active at
    // the next check. QMainWindow takes its context menu from createPopupMenu, and a null result
    // means there is none.
    QApplication::sendEvent(toolbar1, &rightClick);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(main->createPopupMenu(), nullptr);
    EXPECT_FALSE(toolbar1->isHidden());
}

TEST_F(ToolbarCommandsTest, ToolbarButtonsAndEntriesReachTheirCommands)
{
    // These clicks go through the actions, so they check the link from item to handler that tests
    // calling the handlers directly pass by.
    main->toolbars().action({1, 1, 0})->trigger();
    EXPECT_TRUE(windows().isOpen("frmconfig"));
    // The second entry in the list of Toolbar2's drop-down button, which is "sample edit".
    main->toolbars().action({2, 3, 2})->trigger();
    EXPECT_TRUE(windows().isOpen("FrmMenuEdit"));
    main->toolbars().action({1, 10, 1})->trigger(); // Toolbar1's RESERVE is Toolbar2's
    EXPECT_TRUE(windows().isOpen("frmMenuBatchReserve"));
}
