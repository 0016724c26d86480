/*
 * Tests the login from the lookup of a staff row up to the window. LoginService::findUser checks
 * code and password, startSession copies the staff row into AppState, and frmLogin adds the
 * version check at load, the messages, the focus handling and the signals. LoginTest supplies a
 * database and a state connected to it; LoginWindowTest builds on that with a loaded and visible
 * window. A session is set up by resetting the manager flags first and then starting it, because
 * starting alone is not relied on to clear them.
 */
#include "common/AppState.h"
#include "db/DemoData.h"
#include "db/PasswordHash.h"
#include "db/Query.h"
#include "frame/frmLogin.h"
#include "support/RecordingPrompter.h"
#include "support/StaffFixtures.h"
#include "support/TestDatabase.h"
#include "workflow/LoginService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace pelmora;
using namespace pelmora::common;
using namespace pelmora::workflow;
using namespace pelmora::frame;
using pelmora::test::RecordingPrompter;
using pelmora::test::StaffRow;

namespace {

class LoginTest : public test::DbTest {
protected:
    // Form_Load uses both values: the connection object to work with and the settings to open it
    // when it is closed.
    LoginTest()
    {
        state.DbConnection = &db();
        state.Site.connection = database().settings();
    }

    // Reads the column past the service, so a test can see whether a login rewrote it. The id must
    // belong to an existing row.
    QString storedPassword(qint64 id)
    {
        db::Query q(db(), "SELECT passwd FROM staff WHERE id = :id");
        q.bind(":id", id).exec();
        q.next();
        return q.text(0);
    }

    AppState state;
};

// The login window, loaded and shown, with its controls.
class LoginWindowTest : public LoginTest {
protected:
    // Loading comes before showing, as the version check decides there whether the window may be
    // used. The prompter is declared before login and so already exists when Form_Load could raise
    // a message.
    LoginWindowTest() : login(new frmLogin(state))
    {
        EXPECT_TRUE(login->Form_Load());
        login->show();
        QApplication::setActiveWindow(login);
        userName = login->findChild<QLineEdit*>("txtUserName");
        password = login->findChild<QLineEdit*>("txtPassword");
        ok = login->findChild<QPushButton*>("cmdOK");
    }
    // The window is deleted in the destructor body, before the prompter member and the state of
    // the base class are gone.
    ~LoginWindowTest() override { delete login; }

    // Sets the texts directly, so blanks and empty values arrive exactly as given, then presses
    // the button with a real click.
    void pressOk(const QString& user, const QString& secret)
    {
        userName->setText(user);
        password->setText(secret);
        QTest::mouseClick(ok, Qt::LeftButton);
    }

    RecordingPrompter prompter;
    frmLogin* login;
    QLineEdit* userName;
    QLineEdit* password;
    QPushButton* ok;
};

} // namespace

// Code and password are both trimmed, but only the code ignores case. A refusal is an empty
// result, so reading the id straight from the result also requires that the user was found.
TEST_F(LoginTest, FindsTheUserByTrimmedCodeAndVerifiesTheHashedPassword)
{
    const qint64 id = test::addStaffWithPassword(db(), StaffRow::make("O'NEIL", "Pat O'Neil"), "it's secret");
    EXPECT_EQ(LoginService::findUser(db(), "  O'NEIL ", " it's secret  ")->id, id);
    EXPECT_EQ(LoginService::findUser(db(), "o'neil", "it's secret")->id, id);
    EXPECT_FALSE(LoginService::findUser(db(), "O'NEIL", "It's secret"));
    // Quotes in the input are plain characters: they belong to a valid code such as O'NEIL and do
    // not alter the query.
    EXPECT_FALSE(LoginService::findUser(db(), "O'NEIL", "' OR '1'='1"));
    EXPECT_FALSE(LoginService::findUser(db(), "   ", "it's secret"));
    EXPECT_FALSE(LoginService::findUser(db(), "ADMIN", "")); // the administrator has no password yet
}

// A stored plain text is compared with its case, and a failed attempt must leave it untouched. The
// first success replaces it with a hash, and the last login proves that the same password still
// works against that hash.
TEST_F(LoginTest, APlainTextPasswordIsAcceptedOnceAndRewrittenAsAHash)
{
    const qint64 id =
        test::addStaff(db(), StaffRow::make("OLD1", "Old Row", [](StaffRow& r) { r.storedPassword = "abc123"; }));
    EXPECT_FALSE(LoginService::findUser(db(), "OLD1", "ABC123"));
    EXPECT_EQ(storedPassword(id), "abc123");

    EXPECT_EQ(LoginService::findUser(db(), "OLD1", "abc123")->id, id);
    const QString stored = storedPassword(id);
    EXPECT_TRUE(db::PasswordHash::isHash(stored));
    EXPECT_TRUE(db::PasswordHash::verify(stored, "abc123"));
    EXPECT_EQ(LoginService::findUser(db(), "OLD1", "abc123")->id, id);
}

// Typed blanks are trimmed to an empty text, which would equal an empty stored password if the two
// were simply compared. Both stored forms are tried with both typed forms.
TEST_F(LoginTest, AnEmptyStoredPasswordNeverMatches)
{
    int n = 0;
    for (const QString& stored : {QString(""), QString("   ")}) {
        const QString code = QString("EMPTY%1").arg(++n);
        const qint64 id = test::addStaff(
            db(), StaffRow::make(code, "Empty " + code, [&](StaffRow& r) { r.storedPassword = stored; }));
        for (const char* typed : {"   ", ""})
            EXPECT_FALSE(LoginService::findUser(db(), code, typed))
                << "stored \"" << stored.toStdString() << "\", typed \"" << typed << '"';
        EXPECT_EQ(storedPassword(id), stored) << "no hash is made of a blank password";
    }
    // A hash of the empty password, as an earlier fault stored it, does not let blanks in either.
    test::addStaffWithPassword(db(), StaffRow::make("HASHED", "Hashed Empty"), "");
    EXPECT_FALSE(LoginService::findUser(db(), "HASHED", "   "));
}

// Valid staff codes cannot be found by timing: an unknown code, or one without a password, is
// refused as slowly as a wrong password.
TEST_F(LoginTest, EveryRefusalTakesTheTimeOfAHashVerification)
{
    test::addStaffWithPassword(db(), StaffRow::make("KNOWN", "Known User"), "right");
    // Takes the fastest of three runs, since other load on the machine can only make a run slower.
    // The result is in nanoseconds.
    auto fastestRefusal = [&](const QString& code) {
        qint64 fastest = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer timer;
            timer.start();
            EXPECT_FALSE(LoginService::findUser(db(), code, "wrong"));
            fastest = qMin(fastest, timer.nsecsElapsed());
        }
        return fastest;
    };
    const qint64 wrongPassword = fastestRefusal("KNOWN");
    // The factor of three leaves room for noise: if a wrong password takes 90 ms, an unknown code
    // must take more than 30 ms. A refusal that skipped the hash work would fall far below that.
    for (const char* code : {"UNKNOWN", "ADMIN"})
        EXPECT_GT(fastestRefusal(code) * 3, wrongPassword) << code;
}

// The manager flag is derived: it is set for a section, lab or japan manager, but not for a team
// leader or for extracts alone. Only a capital Y counts as set.
TEST_F(LoginTest, SessionFlagsFollowTheStaffColumns)
{
    struct FlagCase {
        const char* name;
        StaffRow row;
        bool teamLeader, sectionManager, labManager, japanManager, manager, extracts;
    };
    // Code and name stay empty in the rows because the loop fills them in; the six values after
    // each row follow the order of the fields in FlagCase.
    const std::vector<FlagCase> cases = {
        {"nothing", {}, false, false, false, false, false, false},
        {"team leader alone", StaffRow::make("", "", [](StaffRow& r) { r.teamLeader = "Y"; }), true, false, false,
         false, false, false},
        {"section manager", StaffRow::make("", "", [](StaffRow& r) { r.sectionManager = "Y"; }), false, true, false,
         false, true, false},
        {"japan manager", StaffRow::make("", "", [](StaffRow& r) { r.japanManager = "Y"; }), false, false, false, true,
         true, false},
        {"lab manager with extracts",
         StaffRow::make("", "",
                        [](StaffRow& r) {
                            r.labManager = "Y";
                            r.extracts = "Y";
                        }),
         false, false, true, false, true, false},
        {"extracts alone", StaffRow::make("", "", [](StaffRow& r) { r.extracts = "Y"; }), false, false, false, false,
         false, true},
        {"lower-case y is not Y",
         StaffRow::make("", "",
                        [](StaffRow& r) {
                            r.teamLeader = "y";
                            r.extracts = "y";
                        }),
         false, false, false, false, false, false},
    };
    int n = 0;
    for (const FlagCase& c : cases) {
        // Works on a copy with its own code, U1, U2 and so on, so that each lookup finds the row
        // of its case. All rows get the same role, which leaves the columns as the only cause of a
        // difference.
        StaffRow row = c.row;
        row.code = QString("U%1").arg(++n);
        row.name = QString("User %1").arg(n);
        row.role = "TL";
        test::addStaffWithPassword(db(), row, "pw");
        // A new state for each case is needed because the extracts flag survives a reset and would
        // leak into the cases that follow.
        AppState session;
        LoginService::resetManagerFlags(session);
        LoginService::startSession(session, *LoginService::findUser(db(), row.code, "pw"));
        EXPECT_EQ(session.TeamLeaderFlag, c.teamLeader) << c.name;
        EXPECT_EQ(session.SectionManagerFlag, c.sectionManager) << c.name;
        EXPECT_EQ(session.LabManagerFlag, c.labManager) << c.name;
        EXPECT_EQ(session.JapanManagerFlag, c.japanManager) << c.name;
        EXPECT_EQ(session.ManagerFlag, c.manager) << c.name;
        EXPECT_EQ(session.ExtractsFlag, c.extracts) << c.name;
    }
}

// Blanks around the stored code, as in ' Q&C  ', must not hide the role, and a code of blanks
// alone gives Role::Unknown.
TEST_F(LoginTest, TheStoredRoleCodeIsTrimmedSoThatEveryRuleSeesTheCode)
{
    const std::pair<const char*, Role> cases[] = {{"RC", Role::Receptionist},
                                                  {" RC", Role::Receptionist},
                                                  {"RC ", Role::Receptionist},
                                                  {" Q&C  ", Role::QualityManager},
                                                  {"  ", Role::Unknown}};
    int n = 0;
    for (const auto& [stored, seen] : cases) {
        const QString code = QString("R%1").arg(++n);
        // The capture is written as stored = stored because C++17 does not let a lambda capture a
        // structured binding by its plain name.
        test::addStaffWithPassword(
            db(), StaffRow::make(code, code, [stored = stored](StaffRow& r) { r.role = stored; }), "pw");
        AppState session;
        LoginService::startSession(session, *LoginService::findUser(db(), code, "pw"));
        EXPECT_EQ(session.CurrentRoleCode, seen) << "stored '" << stored << "'";
    }
}

// Both logins share one state. The lab manager has no extracts right of his own, so the flag seen
// at the end comes from the first login: neither the reset nor the second start clears it.
TEST_F(LoginTest, ExtractsFlagOnceSetStaysForLaterLogins)
{
    test::addStaffWithPassword(db(), StaffRow::make("EX1", "Extracts", [](StaffRow& r) { r.extracts = "Y"; }), "pw");
    test::addStaffWithPassword(db(), StaffRow::make("LM1", "Lab Manager", [](StaffRow& r) { r.labManager = "Y"; }),
                               "pw");
    LoginService::startSession(state, *LoginService::findUser(db(), "EX1", "pw"));
    LoginService::resetManagerFlags(state);
    LoginService::startSession(state, *LoginService::findUser(db(), "LM1", "pw"));
    EXPECT_TRUE(state.ExtractsFlag);
    EXPECT_TRUE(state.ManagerFlag);
}

// An empty version lets the program start, while NULL or a missing row stops it just like a
// different version.
TEST_F(LoginTest, VersionGateLetsOnlyAnEmptyOrThisVersionThrough)
{
    struct GateCase {
        const char* name;
        const char* sql;
        bool passes;
    };
    // The case that deletes the row has to stay last, since the updates before it need row 1 to
    // exist.
    const std::vector<GateCase> cases = {
        {"empty", "UPDATE company_version SET pelmora = '' WHERE id = 1", true},
        {"this version", "UPDATE company_version SET pelmora = '20150617' WHERE id = 1", true},
        {"another version", "UPDATE company_version SET pelmora = '20160101' WHERE id = 1", false},
        {"NULL", "UPDATE company_version SET pelmora = NULL WHERE id = 1", false},
        {"no row 1", "DELETE FROM company_version", false},
    };
    for (const GateCase& c : cases) {
        // A new prompter for each case keeps the count of boxes at those raised by this load.
        RecordingPrompter prompter;
        db::Query(db(), c.sql).exec();
        frmLogin login(state);
        EXPECT_EQ(login.Form_Load(), c.passes) << c.name;
        if (c.passes) {
            EXPECT_TRUE(prompter.empty()) << c.name;
        } else {
            ASSERT_EQ(prompter.boxes().size(), 1) << c.name;
            EXPECT_EQ(prompter.last().text, "Please update program...   ");
            EXPECT_EQ(prompter.last().title, "Information");
            EXPECT_EQ(prompter.last().styleValue(), 48);
        }
    }
}

// The connection is closed first, so the load has to open it again from the site settings. The
// month folder is the current year and month without a separator, for example 201506 for a day in
// June 2015.
TEST_F(LoginTest, LoadOpensTheConnectionAndTakesTheSettings)
{
    db().close();
    state.Site.documentFolder = "Docs";
    frmLogin login(state);
    ASSERT_TRUE(login.Form_Load());
    EXPECT_TRUE(db().isOpen());
    EXPECT_EQ(state.ProgramVersion, "20150617");
    EXPECT_EQ(state.DocumentFolder, "Docs");
    EXPECT_EQ(state.DatabaseName, database().settings().databaseName);
    EXPECT_EQ(state.MonthFolder, QDate::currentDate().toString("yyyyMM"));
    EXPECT_TRUE(state.GridEventsEnabled);
    EXPECT_FALSE(state.PrintWithESignature);
}

// Each case lists the input, the one expected message, the field that gets the focus and what both
// boxes hold afterwards. A wrong password keeps both texts, with the user name selected for
// overtyping, while an inactive user finds both boxes emptied.
TEST_F(LoginWindowTest, RefusalsShowTheirMessageAndPutTheFocusWhereTheUserGoesOn)
{
    test::addStaffWithPassword(db(), StaffRow::make("RC01", "Receptionist One"), "pelmora");
    test::addStaffWithPassword(db(), StaffRow::make("GONE", "Former Staff", [](StaffRow& r) { r.active = "N"; }),
                               "pelmora");
    // A lower-case a in the active column does not count as active.
    test::addStaffWithPassword(db(), StaffRow::make("LOWA", "Lower Active", [](StaffRow& r) { r.active = "a"; }),
                               "pelmora");
    struct RefusalCase {
        QString user, secret;
        QString text, title;
        QLineEdit* focus;
        QString userAfter, passwordAfter;
    };
    // Three blanks pass the check for a missing user name, which looks for an empty text only, and
    // fail later in the lookup. The texts are compared letter by letter, so any change of wording
    // in the window has to be made here too.
    const std::vector<RefusalCase> cases = {
        {"", "pelmora", "Please enter user name", "Warning ", userName, "", "pelmora"},
        {"RC01", "", "Please enter password", "Warning ", password, "RC01", ""},
        {"RC01", "wrong", "Invalid user name or password,Please enter agian", "Information", userName, "RC01", "wrong"},
        {"   ", "pelmora", "Invalid user name or password,Please enter agian", "Information", userName, "   ",
         "pelmora"},
        {"GONE", "pelmora", "Your user name inactive,Please contact administrator", "Information", userName, "", ""},
        {"LOWA", "pelmora", "Your user name inactive,Please contact administrator", "Information", userName, "", ""},
    };
    QSignalSpy loggedIn(login, &frmLogin::loggedIn);
    for (const RefusalCase& c : cases) {
        prompter.clear();
        // Set before each attempt to show that pressing OK clears the flags of an earlier session
        // even when the login is refused.
        state.TeamLeaderFlag = state.ManagerFlag = true;
        pressOk(c.user, c.secret);
        ASSERT_EQ(prompter.boxes().size(), 1) << qPrintable(c.text);
        EXPECT_EQ(prompter.last().text, c.text);
        EXPECT_EQ(prompter.last().title, c.title);
        EXPECT_EQ(prompter.last().styleValue(), 48);
        EXPECT_EQ(login->focusWidget(), c.focus) << qPrintable(c.text);
        if (c.focus == userName) {
            EXPECT_EQ(userName->selectedText(), c.userAfter) << "the user name kept is selected";
        }
        EXPECT_EQ(userName->text(), c.userAfter);
        EXPECT_EQ(password->text(), c.passwordAfter);
        EXPECT_FALSE(state.TeamLeaderFlag);
        EXPECT_FALSE(state.ManagerFlag);
    }
    EXPECT_EQ(loggedIn.count(), 0);
    EXPECT_TRUE(login->isVisible());
}

// The code is typed in lower case with a blank at the end, yet the session receives the values of
// the stored row. The login is announced once by signal and without a message.
TEST_F(LoginWindowTest, AnActiveUserLogsInAndTheSessionIsSet)
{
    const qint64 id = test::addStaffWithPassword(db(),
                                                 StaffRow::make("SM01", "Section Manager",
                                                                [](StaffRow& r) {
                                                                    r.role = "SM";
                                                                    r.sectionManager = "Y";
                                                                }),
                                                 "pelmora");
    QSignalSpy loggedIn(login, &frmLogin::loggedIn);
    // The signal count is asserted before the state is read, as the session values mean nothing
    // without a login.
    pressOk("sm01 ", "pelmora");
    EXPECT_TRUE(prompter.empty());
    ASSERT_EQ(loggedIn.count(), 1);
    EXPECT_EQ(state.CurrentStaffId, id);
    EXPECT_EQ(state.CurrentStaffName, "Section Manager");
    EXPECT_EQ(state.CurrentSectionName, "Chemistry");
    EXPECT_GT(state.CurrentSectionId, 0);
    EXPECT_EQ(state.CurrentRoleCode, Role::SectionManager);
    EXPECT_TRUE(state.SectionManagerFlag);
    EXPECT_TRUE(state.ManagerFlag);
}

// After Tab the keys go to whatever control has the focus, so this also checks that the password
// box follows the user name in the tab order and that Return in it presses OK.
TEST_F(LoginWindowTest, EnterLogsInAndEscAsksToEndTheProgram)
{
    test::addStaffWithPassword(db(), StaffRow::make("CS01", "Customer Service", [](StaffRow& r) { r.role = "CS"; }),
                               "pelmora");
    QSignalSpy loggedIn(login, &frmLogin::loggedIn);
    QSignalSpy exitRequested(login, &frmLogin::exitRequested);
    QTest::keyClicks(userName, "CS01");
    QTest::keyClick(userName, Qt::Key_Tab);
    QTest::keyClicks(login->focusWidget(), "pelmora");
    QTest::keyClick(login->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(loggedIn.count(), 1);
    // Esc only emits the request to exit and asks no question itself; ending the program is left
    // to the receiver of the signal.
    QTest::keyClick(login, Qt::Key_Escape);
    EXPECT_EQ(exitRequested.count(), 1);
    EXPECT_TRUE(prompter.empty());
}

// The window directs the focus itself: leaving the user name selects the password text, and
// leaving the exit button leads back to the user name, even though OK was the control given the
// focus.
TEST_F(LoginWindowTest, LeavingTheUserNameSelectsTheNextFieldAndLeavingExitReturnsToTheUserName)
{
    auto* cancel = login->findChild<QPushButton*>("cmdCancel");
    EXPECT_EQ(login->focusWidget(), userName);
    userName->setText("RC01");
    password->setText("old");
    password->setFocus(Qt::MouseFocusReason); // a click does not select by itself
    // Lets work queued by the focus change run before the selection is read.
    QApplication::processEvents();
    EXPECT_EQ(password->selectedText(), "old");

    cancel->setFocus(Qt::TabFocusReason);
    ok->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(login->focusWidget(), userName);
    EXPECT_EQ(userName->selectedText(), "RC01");
}

// An inactive user with the right password is still returned by findUser, with active false. The
// caller must check that field itself, as the window does before it starts a session.
TEST_F(LoginTest, DemoLoginsWorkWithTheDemoPassword)
{
    db::DemoData::load(db());
    const auto receptionist = LoginService::findUser(db(), "rc", db::DemoData::demoPassword());
    ASSERT_TRUE(receptionist);
    EXPECT_TRUE(receptionist->active);
    EXPECT_EQ(receptionist->role, Role::Receptionist);
    const auto support = LoginService::findUser(db(), "SSD", db::DemoData::demoPassword());
    ASSERT_TRUE(support);
    EXPECT_EQ(support->role, Role::SystemSupport);
    const auto inactive = LoginService::findUser(db(), "chm2", db::DemoData::demoPassword());
    ASSERT_TRUE(inactive);
    EXPECT_FALSE(inactive->active);
    EXPECT_FALSE(LoginService::findUser(db(), "rc", "wrong"));
}
