/*
 * Runs the real program with --set-password and checks its exit code, its messages and whether the
 * password then works through LoginService. Each test first points path at a SQLite file in its
 * own temporary directory; setPassword() and logsIn() both use that path, so it must be set before
 * either is called. Most runs feed the password through standard input, and the last one answers
 * the prompts on a pseudo-terminal.
 */
#include "db/Database.h"
#include "db/Query.h"
#include "support/ProgramRun.h"
#include "workflow/LoginService.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using pelmora::test::ProgramRun;
using pelmora::test::runPelmora;

namespace {

class SetPasswordTest : public ::testing::Test {
protected:
    // Creates an empty settings file, so that --config names a file that exists. The members are
    // already initialised when this body runs, although they are declared further down.
    SetPasswordTest() { QFile(config).open(QIODevice::WriteOnly); }

    ProgramRun setPassword(const QString& code, const QByteArray& input)
    {
        return runPelmora({"--config", config, "--db", "sqlite:" + path, "--set-password", code},
                          QProcessEnvironment::systemEnvironment(), input);
    }

    // Opens a new connection on each call and so sees what the child process left in the file. It
    // asks the login service itself, which keeps the test independent of how a password is stored.
    bool logsIn(const QString& code, const QString& password)
    {
        pelmora::db::ConnectionSettings settings;
        settings.sqlitePath = path;
        pelmora::db::Database db(settings);
        db.open();
        return pelmora::workflow::LoginService::findUser(db, code, password).has_value();
    }

    // Must stay above config, whose initialiser calls dir.filePath(): members are initialised in
    // the order of their declaration.
    QTemporaryDir dir;
    QString config = dir.filePath("pelmora.ini");
    QString path;
};

// Reads what the program sends to its stderr until the text shows; false when it ends first.
bool waitForError(QProcess& program, QString& err, const QString& text)
{
    program.setReadChannel(QProcess::StandardError);
    // err collects everything read so far, so a prompt that arrives in two pieces is still found.
    // Testing it before waiting matters as well: the text may have come with an earlier read, and
    // no further output would follow.
    while (!err.contains(text)) {
        // False also when nothing arrives for 30 seconds, so a program that hangs fails the test
        // and does not block it.
        if (!program.waitForReadyRead(30000))
            return false;
        err += QString::fromLocal8Bit(program.readAllStandardError());
    }
    return true;
}

} // namespace

// A new site: --init-db says how to give the administrator a password, and then ADMIN logs in.
TEST_F(SetPasswordTest, ANewSiteSetsTheAdministratorsPasswordAndLogsIn)
{
    path = dir.filePath("site.db");
    const ProgramRun init = runPelmora({"--config", config, "--db", "sqlite:" + path, "--init-db"});
    ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    EXPECT_TRUE(init.out.contains("pelmora --set-password ADMIN")) << init.out.toStdString();
    // Before a password is set, an empty one must not open the account.
    EXPECT_FALSE(logsIn("ADMIN", ""));

    // The blanks around the password and the line end are dropped, but the blank inside stays:
    // "n3w secret" logs in and "n3w" alone does not. The login also accepts the code in lower
    // case.
    const ProgramRun set = setPassword("ADMIN", "  n3w secret \n");
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    EXPECT_EQ(set.err, "");
    EXPECT_TRUE(logsIn("admin", "n3w secret"));
    EXPECT_FALSE(logsIn("ADMIN", "n3w"));

    // A second --init-db on the same file shows that the hint depends on the administrator having
    // no password, not on the command being run.
    const ProgramRun again = runPelmora({"--config", config, "--db", "sqlite:" + path, "--init-db"});
    EXPECT_FALSE(again.out.contains("--set-password")) << "the administrator has a password now";
}

TEST_F(SetPasswordTest, AnUnknownCodeOrNoPasswordIsOneLineAndChangesNothing)
{
    path = pelmora::test::initialisedSqliteDatabase(dir.path());
    // Every case must end with exit code 2 and exactly the one line given. The placeholder row N/A
    // is answered like a code that does not exist.
    const struct {
        const char* name;
        QString code;
        QByteArray input;
        const char* says;
    } cases[] = {
        {"unknown code", "NOBODY", "secret\n", "pelmora: no staff member has the code NOBODY\n"},
        {"the placeholder row", "N/A", "secret\n", "pelmora: no staff member has the code N/A\n"},
        {"no input", "ADMIN", "", "pelmora: no password on standard input\n"},
        {"blanks", "ADMIN", "   \n", "pelmora: the password is empty; nothing was changed\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = setPassword(c.code, c.input);
        EXPECT_EQ(run.exitCode, 2) << c.name;
        EXPECT_EQ(run.err, c.says) << c.name;
    }
    // "secret" was sent with two codes that were refused, and it must not have ended up with
    // ADMIN.
    EXPECT_FALSE(logsIn("ADMIN", "secret"));
}

// A password is said to be set only where its row holds it: a trigger of the table that ignores
// the change, or undoes it, leaves the old password and is told as a failure.
TEST_F(SetPasswordTest, APasswordThatTheDatabaseDidNotStoreIsNotReportedSet)
{
    path = pelmora::test::initialisedSqliteDatabase(dir.path());
    // A first password is needed so that there is an old one for the trigger to keep.
    ASSERT_EQ(setPassword("ADMIN", "old secret\n").exitCode, 0);
    // The two triggers fail in different ways. RAISE(IGNORE) skips the row without an error. The
    // other lets the update succeed and then writes OLD.passwd back, so only the content of the
    // row shows that the new password is not there.
    const struct {
        const char* name;
        const char* trigger;
    } cases[] = {
        {"ignored", "CREATE TRIGGER keep BEFORE UPDATE OF passwd ON staff BEGIN SELECT RAISE(IGNORE); END"},
        {"undone", "CREATE TRIGGER keep AFTER UPDATE OF passwd ON staff BEGIN"
                   " UPDATE staff SET passwd = OLD.passwd WHERE id = OLD.id; END"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner block destroys this connection before the child process opens the same
            // file.
            pelmora::db::ConnectionSettings settings;
            settings.sqlitePath = path;
            pelmora::db::Database db(settings);
            db.open();
            // Both triggers are called keep, so the one from the previous case has to go first.
            pelmora::db::execute(db, "DROP TRIGGER IF EXISTS keep");
            pelmora::db::execute(db, c.trigger);
        }
        const ProgramRun run = setPassword("ADMIN", "new secret\n");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "pelmora: the password of ADMIN was not set: the database kept the row as it was (a "
                           "trigger of the table staff may ignore or undo the change)\n");
        EXPECT_TRUE(logsIn("ADMIN", "old secret"));
        EXPECT_FALSE(logsIn("ADMIN", "new secret"));
    }
}

// On a terminal the password is asked twice, without echo; two different answers change nothing.
TEST_F(SetPasswordTest, OnATerminalTwoDifferentAnswersAreRefused)
{
    path = pelmora::test::initialisedSqliteDatabase(dir.path());
    // Opens the controlling side of a pseudo-terminal. O_NOCTTY keeps it from becoming the
    // terminal of the test process itself. grantpt() and unlockpt() must both succeed before the
    // other side can be opened.
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);

    QProcess program;
    // The program gets the other side as its standard input and so finds a terminal there, while
    // the test types and reads through its own descriptor.
    program.setStandardInputFile(QString::fromLocal8Bit(ptsname(terminal)));
    program.start(pelmora::test::pelmoraExecutable(),
                  {"--config", config, "--db", "sqlite:" + path, "--set-password", "ADMIN"});
    QString err;
    // Waiting for each prompt keeps the two answers in step with the two questions. The lengths 10
    // and 11 include the line end that completes each answer.
    ASSERT_TRUE(waitForError(program, err, "New password for ADMIN: ")) << err.toStdString();
    ASSERT_EQ(write(terminal, "first one\n", 10), 10);
    ASSERT_TRUE(waitForError(program, err, "Repeat the password: ")) << err.toStdString();
    ASSERT_EQ(write(terminal, "second one\n", 11), 11);
    ASSERT_TRUE(program.waitForFinished(30000));
    err += QString::fromLocal8Bit(program.readAllStandardError());

    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_TRUE(err.endsWith("\npelmora: the two passwords differ; nothing was changed\n")) << err.toStdString();
    // If nothing was echoed there may be nothing to read, and a blocking read would hang the test.
    fcntl(terminal, F_SETFL, O_NONBLOCK);
    char echoed[256] = {};
    // A failed read returns -1, which qMax turns into an empty text. Both answers contain "one",
    // so a single search covers them both.
    const ssize_t size = read(terminal, echoed, sizeof echoed - 1);
    EXPECT_FALSE(QByteArray(echoed, int(qMax<ssize_t>(size, 0))).contains("one")) << "the terminal echoed the password";
    close(terminal);
    EXPECT_FALSE(logsIn("ADMIN", "first one"));
}
