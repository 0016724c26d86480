/*
 * Drives a program session through SessionController: splash, version check, login, main window,
 * logout and exit. The fixture points the shared AppState at the test database, answers message
 * boxes through a recording prompter and collects exit codes in endedWith, so asking for the
 * program's end does not stop the test. A typical case adds a staff row, calls showLogin and
 * logIn, and then works on session.mainWindow(). Where a window is closed or logged out, pending
 * events are run before the test checks that it is gone.
 */
#include "common/AppState.h"
#include "db/Query.h"
#include "frame/MainScreens.h"
#include "frame/SessionController.h"
#include "frame/ToolbarCommands.h"
#include "frame/ToolbarImages.h"
#include "frame/Toolbars.h"
#include "frame/frmLogin.h"
#include "frame/frmSplash.h"
#include "frame/mdiMain.h"
#include "shell/WindowRegistry.h"
#include "support/RecordingPrompter.h"
#include "support/RefusingWindow.h"
#include "support/StaffFixtures.h"
#include "support/TestDatabase.h"
#include "workflow/ChangeRequestNotice.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

using namespace pelmora;
using namespace pelmora::common;
using namespace pelmora::workflow;
using namespace pelmora::shell;
using namespace pelmora::frame;
using namespace pelmora::widgets;
using pelmora::test::RecordingPrompter;
using pelmora::test::StaffRow;

namespace {

WindowRegistrar frameWindows()
{
    WindowRegistrar windows;
    registerFrameWindows(windows);
    return windows;
}

class SessionTest : public test::DbTest {
protected:
    SessionTest()
    {
        // This body runs after the session member is constructed, so the controller must read the
        // connection from state when it needs it and not in its constructor.
        state.DbConnection = &db();
        state.Site.connection = database().settings();
        state.Site.connection.engine = db::Engine::Postgres;
        // The host appears in the main window's title, and the database name pelmora keeps that
        // window out of demo mode. The demo case overrides the name.
        state.Site.connection.host = "labserver";
        state.Site.connection.databaseName = "pelmora";
    }

    // Types into the open login window and calls the OK handler directly. If no login window
    // exists, ASSERT_NE leaves only this helper and the calling test goes on. The password is the
    // one that addUser stores.
    void logIn(const QString& code)
    {
        frmLogin* login = session.login();
        ASSERT_NE(login, nullptr);
        login->findChild<QLineEdit*>("txtUserName")->setText(code);
        login->findChild<QLineEdit*>("txtPassword")->setText("pelmora");
        login->cmdOK_Click();
    }

    // The staff name is built from the code, so U1 becomes "U1 name", the text that the status
    // panel checks expect.
    void addUser(const QString& code, const QString& role)
    {
        test::addStaff(db(), StaffRow::make(code, code + " name", [&](StaffRow& r) {
                           r.role = role;
                           r.storedPassword = "pelmora"; // an old row: rewritten as a hash at its first login
                       }));
    }

    // The order of these members matters: session is given state and a callback that appends to
    // endedWith, so both are constructed before it and destroyed after it.
    AppState state;
    RecordingPrompter prompter;
    QList<int> endedWith;
    SessionController session{state, frameWindows(), [this](int code) { endedWith.append(code); }};
};

} // namespace

TEST_F(SessionTest, VersionGateEndsTheProgramBeforeAnyoneLogsIn)
{
    // A differing version, a null and an absent row must all stop the login. The DELETE comes last
    // because the updates need a row to change.
    for (const char* sql : {"UPDATE company_version SET pelmora = '20990101'",
                            "UPDATE company_version SET pelmora = NULL", "DELETE FROM company_version"}) {
        prompter.clear();
        endedWith.clear();
        db::Query(db(), sql).exec();
        session.showLogin();
        EXPECT_EQ(prompter.lastText(), "Please update program...   ") << sql;
        // Code 1 marks this end of the program; the ends that a user asks for give 0.
        EXPECT_EQ(endedWith, QList<int>{1}) << sql;
        EXPECT_EQ(session.login(), nullptr) << sql;
    }
}

TEST_F(SessionTest, LoginOpensTheMainWindowForTheUser)
{
    addUser("CM01", "CertM");
    session.showLogin();
    logIn("CM01");
    QApplication::processEvents();
    mdiMain* main = session.mainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(session.login(), nullptr);
    EXPECT_EQ(main->windowTitle(), "Brisvane Co., Ltd. : labserver Version: 20150617 Rev:03.160128");
    EXPECT_EQ(main->findChild<QLabel*>("StatusBar1Panel1")->text(), "Certificate Department Manager : CM01 name");
    EXPECT_TRUE(state.IsCertificateRole);
    EXPECT_TRUE(main->toolbars().toolbar(2)->isHidden());
    EXPECT_FALSE(main->toolbars().toolbar(1)->isHidden());
    // A position reads toolbar, button, entry, and entry 0 is the button itself. This one is EDIT
    // on Toolbar1, which is off for this role.
    EXPECT_FALSE(main->toolbars().action({1, 11, 0})->isEnabled());
    EXPECT_TRUE(prompter.empty());
}

TEST_F(SessionTest, MainWindowLoadMakesExpiredCommoditiesInactive)
{
    db::Query(
        db(),
        "INSERT INTO commodity (bkk_code, name, active, expiration_date) VALUES "
        "('OLD', 'Expired', 'A', '2001-01-01'), ('NEW', 'Current', 'A', '2999-01-01'), ('NUL', 'No date', 'A', NULL)")
        .exec();
    addUser("RC01", "RC");
    session.showLogin();
    // Loading the main window runs the expiry, so logging in is the only trigger. Of the three
    // rows just OLD is past its date and turns to N; a row without a date never expires.
    logIn("RC01");
    db::Query q(db(),
                "SELECT bkk_code, active FROM commodity WHERE bkk_code IN ('OLD', 'NEW', 'NUL') ORDER BY bkk_code");
    q.exec();
    QStringList states;
    while (q.next())
        states << q.text(0) + "=" + q.text(1).trimmed();
    EXPECT_EQ(states, (QStringList{"NEW=A", "NUL=A", "OLD=N"}));
}

TEST_F(SessionTest, AMainWindowWhoseLoadFailsNeverShowsAndTheLoginStays)
{
    addUser("CS01", "CS");
    session.showLogin();
    // The table is renamed once the login window is up, so the failure falls into the main
    // window's load. It must end in one message box, with no main window and the login still
    // usable.
    db::Query(db(), "ALTER TABLE commodity RENAME TO commodity_away").exec();
    logIn("CS01");
    EXPECT_EQ(session.mainWindow(), nullptr);
    EXPECT_EQ(prompter.boxes().size(), 1);
    ASSERT_NE(session.login(), nullptr);
    EXPECT_TRUE(session.login()->isVisible());

    db::Query(db(), "ALTER TABLE commodity_away RENAME TO commodity").exec();
    // The second attempt uses the same login window, which shows that the failed load left nothing
    // behind that blocks a later one.
    logIn("CS01");
    ASSERT_NE(session.mainWindow(), nullptr);
    EXPECT_FALSE(session.mainWindow()->toolbars().action({1, 5, 0})->isEnabled()); // RECEIPT
}

TEST_F(SessionTest, RoleDescriptionAndCertificateRoleFollowTheCodeExactly)
{
    struct RoleCase {
        QString role;
        QString panel;
        bool certificate;
    };
    // Role codes are matched with their case: "CERT" has no description, so its panel begins with
    // the bare " : ". As it follows a role whose certificate flag is true, it also shows that each
    // login sets the flag anew.
    const std::vector<RoleCase> cases = {
        {"Cert", "Certificate Department : U1 name", true},
        {"SSD", "System Support Division : U2 name", true},
        {"CERT", " : U3 name", false},
        {"Q&C", "Lab Quality Manager & Senior clerk : U4 name", false},
        {" Cert ", "Certificate Department : U5 name", true}, // blanks around a stored code do not count
    };
    int n = 0;
    for (const RoleCase& c : cases) {
        // The codes count up with the cases, and the expected panels contain them. A case inserted
        // in the middle therefore shifts the names of those after it.
        const QString code = QString("U%1").arg(++n);
        addUser(code, c.role);
        if (!session.login()) // after a logout the login window is back already
            session.showLogin();
        logIn(code);
        QApplication::processEvents();
        ASSERT_NE(session.mainWindow(), nullptr);
        EXPECT_EQ(session.mainWindow()->findChild<QLabel*>("StatusBar1Panel1")->text(), c.panel);
        EXPECT_EQ(state.IsCertificateRole, c.certificate) << qPrintable(c.role);
        // The answer has to be queued before the command, since the question is asked during the
        // click.
        prompter.answerNext({MessageAnswer::Yes});
        session.mainWindow()->commands().Toolbar1_ButtonClick("logout");
        QApplication::processEvents();
        EXPECT_EQ(session.mainWindow(), nullptr);
    }
}

TEST_F(SessionTest, ChangeRequestNoticeFollowsTheLoadForItsRoles)
{
    // The last number is work for another role. SSD is told of the 3 result requests only, and the
    // zero leaves the Method line out of its notice.
    test::addChangeRequests(db(), 3, 0, 2);
    addUser("SSD1", "SSD");
    session.showLogin();
    logIn("SSD1");
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().text, "You have new request at \r\nSAMPLE EDIT > Result,Unit,LOD,LOQ 3 job");
    EXPECT_EQ(prompter.last().title, "Information");
    EXPECT_EQ(prompter.last().styleValue(), 64);
    EXPECT_NE(session.mainWindow(), nullptr);
}

TEST_F(SessionTest, ChangeRequestCountsPerRole)
{
    test::addChangeRequests(db(), 3, 4, 2);
    struct CountCase {
        QString role;
        qint64 results, methods;
    };
    // Of the 3, 4 and 2 requests, AsstGM and SSD see the first two numbers, while LM sees the 2 as
    // its method requests. "lm" in small letters is not LM and counts nothing.
    for (const CountCase& c : {CountCase{"AsstGM", 3, 4}, CountCase{"SSD", 3, 4}, CountCase{"LM", 0, 2},
                               CountCase{"AstLM", 0, 0}, CountCase{"lm", 0, 0}}) {
        const auto counts = ChangeRequestNotice::count(db(), pelmora::common::Role::fromStored(c.role));
        EXPECT_EQ(counts.results, c.results) << qPrintable(c.role);
        EXPECT_EQ(counts.methods, c.methods) << qPrintable(c.role);
    }
}

TEST(ChangeRequestNoticeText, ThreeVariantsAndNoneWhenNothingWaits)
{
    // The head line is common to the variants. A count of zero drops its own line, and two zeros
    // give an empty text instead of a lone head line.
    EXPECT_EQ(ChangeRequestNotice::message({3, 4}),
              "You have new request at \r\nSAMPLE EDIT > Result,Unit,LOD,LOQ 3 job \r\nSAMPLE EDIT > Method 4 job");
    EXPECT_EQ(ChangeRequestNotice::message({3, 0}),
              "You have new request at \r\nSAMPLE EDIT > Result,Unit,LOD,LOQ 3 job");
    EXPECT_EQ(ChangeRequestNotice::message({0, 2}), "You have new request at \r\nSAMPLE EDIT > Method 2 job");
    EXPECT_EQ(ChangeRequestNotice::message({0, 0}), "");
}

TEST_F(SessionTest, LogoutReconnectsAndTheNextUserGetsFreshToolbars)
{
    addUser("CS01", "CS");
    addUser("RC01", "RC");
    session.showLogin();
    logIn("CS01");
    mdiMain* first = session.mainWindow();
    // The first user leaves a screen open and Toolbar2 showing, so that anything carried over
    // would be seen at the second login.
    first->commands().Toolbar1_ButtonClick("section");
    first->commands().Toolbar1_ButtonClick("menu2");

    prompter.answerNext({MessageAnswer::Yes});
    first->commands().Toolbar1_ButtonClick("logout");
    QApplication::processEvents();
    // From here the first main window counts as gone, so the pointer first must not be used again.
    EXPECT_EQ(session.mainWindow(), nullptr);
    EXPECT_TRUE(db().isOpen());
    ASSERT_NE(session.login(), nullptr);
    EXPECT_EQ(session.login()->findChild<QLineEdit*>("txtPassword")->text(), "");
    // A logout brings back the login window and must not ask for the program's end.
    EXPECT_TRUE(endedWith.isEmpty());

    logIn("RC01");
    mdiMain* second = session.mainWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->toolbars().action({1, 5, 0})->isEnabled());  // RECEIPT: CS had lost it
    EXPECT_FALSE(second->toolbars().action({1, 8, 0})->isEnabled()); // APPROVAL
    EXPECT_TRUE(second->toolbars().toolbar(2)->isHidden());
    EXPECT_EQ(state.CurrentRoleCode, pelmora::common::Role::Receptionist);
}

TEST_F(SessionTest, ExitAndTheLoginsExitEndTheProgram)
{
    addUser("RC01", "RC");
    session.showLogin();
    session.login()->findChild<QPushButton*>("cmdCancel")->click();
    // The callback only records the 0, so the session lives on and the same login window can be
    // used for the next step.
    EXPECT_EQ(endedWith, QList<int>{0});

    logIn("RC01");
    // Two answers are queued for two exits. The No leaves endedWith at its one entry from the
    // login window, and the Yes adds the second 0.
    prompter.answerNext({MessageAnswer::No, MessageAnswer::Yes});
    session.mainWindow()->commands().Toolbar1_ButtonClick("exit");
    EXPECT_EQ(endedWith.size(), 1);
    session.mainWindow()->commands().Toolbar1_ButtonClick("exit");
    EXPECT_EQ(endedWith, (QList<int>{0, 0}));
}

TEST_F(SessionTest, TheProgramStartsWithTheSplashThenTheLogin)
{
    session.start();
    frmSplash* splash = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The splash is looked up among the top-level windows. The visibility check passes over a
        // hidden one that has not been deleted yet.
        if (auto* found = qobject_cast<frmSplash*>(window); found && found->isVisible())
            splash = found;
    }
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(session.login(), nullptr);
    // The login is due on the 101st tick. No event loop runs in between, so only these calls
    // advance the splash although its timer has been started.
    for (int tick = 1; tick <= 101; ++tick)
        splash->Timer1_Timer();
    ASSERT_NE(session.login(), nullptr);
    EXPECT_TRUE(session.login()->isVisible());
    EXPECT_EQ(session.login()->windowTitle(), "Login");
    EXPECT_TRUE(splash->isHidden());
    EXPECT_TRUE(endedWith.isEmpty());
}

TEST_F(SessionTest, ADatabaseNotNamedPelmoraOpensTheMainWindowInDemoMode)
{
    // Must be set before the login, because the main window takes its title and pictures from it
    // when it is built.
    state.Site.connection.databaseName = "pelmora_demo";
    addUser("RC01", "RC");
    session.showLogin();
    logIn("RC01");
    mdiMain* main = session.mainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowTitle(), "Brisvane Co., Ltd. : labserver [DEMO] Version: 20150617 Rev:03.160128");
    Toolbars& toolbars = main->toolbars();
    EXPECT_FALSE(toolbars.action({1, 6, 0})->isVisible()); // JBI
    EXPECT_TRUE(toolbars.action({1, 7, 0})->isVisible());
    // QIcon has no comparison of its own, so both icons are drawn at 32 pixels and their images
    // compared.
    auto pictureIs = [main](QAction* action, int demoPicture) {
        const QIcon expected = pictureOf(ImageList2(), demoPicture, main->style());
        return action->icon().pixmap(32).toImage() == expected.pixmap(32).toImage();
    };
    // The picture numbers skip the hidden button 6: button 5 has picture 5, button 7 has 6 and
    // button 14 has 13. Toolbar2 carries on from there, with 14 for its button 1 and 18 for its
    // button 5.
    EXPECT_TRUE(pictureIs(toolbars.action({1, 5, 0}), 5));
    EXPECT_TRUE(pictureIs(toolbars.action({1, 7, 0}), 6));
    EXPECT_TRUE(pictureIs(toolbars.action({1, 14, 0}), 13));
    EXPECT_TRUE(pictureIs(toolbars.action({2, 1, 0}), 14));
    EXPECT_TRUE(pictureIs(toolbars.action({2, 5, 0}), 18));
    EXPECT_TRUE(toolbars.action({2, 6, 0})->icon().isNull()); // its picture number is past the demo pictures
}

TEST_F(SessionTest, TheMainWindowsCloseBoxClosesItsWindowsFirstAndARefusalKeepsTheProgramOpen)
{
    addUser("RC01", "RC");
    session.showLogin();
    logIn("RC01");
    // Closing deletes the main window, and the guarded pointer turns null when that has happened.
    QPointer<mdiMain> main = session.mainWindow();
    ASSERT_TRUE(main);
    main->windows().show("frmIso");
    auto* registration = new test::RefusingWindow; // a registration window with unsaved work
    // This window goes straight into the MDI area and not through the registry, yet its refusal
    // must still stop the close.
    main->mdiArea()->addSubWindow(registration)->show();

    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(endedWith.isEmpty());
    EXPECT_GE(registration->closeAttempts, 1);

    registration->refusing = false;
    EXPECT_TRUE(main->close());
    // The accepted close only schedules the deletion, so the deferred event is sent here before
    // the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(main);
    EXPECT_EQ(endedWith, QList<int>{0});
    EXPECT_TRUE(prompter.empty()) << "the close box asks nothing";
}

TEST_F(SessionTest, EnterOnAFocusedExitEndsTheProgram)
{
    addUser("RC01", "RC");
    session.showLogin();
    frmLogin* login = session.login();
    login->findChild<QLineEdit*>("txtUserName")->setText("RC01");
    login->findChild<QLineEdit*>("txtPassword")->setText("pelmora");
    // The fields hold a valid login. A Return that reached OK instead of the button it was sent to
    // would therefore open the main window, which the last check rules out.
    QTest::keyClick(login->findChild<QPushButton*>("cmdCancel"), Qt::Key_Return);
    EXPECT_EQ(endedWith, QList<int>{0});
    EXPECT_EQ(session.mainWindow(), nullptr);
}

TEST_F(SessionTest, AskingForTheLoginAgainKeepsOneLoginWindow)
{
    session.showLogin();
    frmLogin* first = session.login();
    session.showLogin();
    EXPECT_EQ(session.login(), first);
    // session.login() can name only one window, so the top-level windows are counted to catch a
    // second one left beside it.
    int logins = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        logins += qobject_cast<frmLogin*>(window) ? 1 : 0;
    EXPECT_EQ(logins, 1);
}
