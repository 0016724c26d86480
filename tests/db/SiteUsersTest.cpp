#include "support/FileLocks.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pelmora;

namespace {

// An ordinary user of the computer: her own primary group, and the group that the users of the
// database share. Numbers that no account of the machine needs to have.
struct SiteUser {
    uid_t user;
    gid_t primaryGroup;
};
constexpr gid_t kLab = 61000;
constexpr SiteUser kFirstUser{61001, 61001};
constexpr SiteUser kSecondUser{61002, 61002};

QStringList as(const SiteUser& user)
{
    return {QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(user.user),
            QStringLiteral("--regid=%1").arg(user.primaryGroup), QStringLiteral("--groups=%1").arg(kLab)};
}

bool setOwner(const QString& path, uid_t user, gid_t group)
{
    return chown(QFile::encodeName(path).constData(), user, group) == 0;
}

bool setMode(const QString& path, mode_t mode)
{
    return chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// A site on SQLite whose clients run as several users of one computer, set up as README says: a
// folder of the users' group with the setgid bit, the database file made by the administrator, and
// the database and the files beside it given to the group, readable and writable by it.
class SiteUsersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (test::engineUnderTest() != db::Engine::Sqlite)
            GTEST_SKIP() << "only an SQLite file is shared through the computer's users and groups";
        if (geteuid() != 0)
            GTEST_SKIP() << "the users of the site are started by the superuser";
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(setMode(root.path(), 0755)); // every user may pass through to her folder
        for (const SiteUser& user : {kFirstUser, kSecondUser})
            makeHome(user);
        if (runAs(kFirstUser, {QStringLiteral("--version")}).exitCode != 0)
            GTEST_SKIP() << "the program cannot be started as another user here (setpriv, or a folder of the "
                            "build that other users may not enter)";
    }

    void TearDown() override { stopFirstClient(); }

    void makeHome(const SiteUser& user)
    {
        const QString home = homeOf(user);
        ASSERT_TRUE(QDir().mkdir(home));
        ASSERT_TRUE(setOwner(home, user.user, user.primaryGroup) && setMode(home, 0700));
    }

    QString homeOf(const SiteUser& user) const { return root.filePath(QStringLiteral("home-%1").arg(user.user)); }
    // A name that the shell must be given quoted.
    QString folder() const { return root.filePath(QStringLiteral("lab's site")); }
    QString database() const { return QDir(folder()).filePath(QStringLiteral("pelmora.db")); }
    QString wal() const { return database() + QStringLiteral("-wal"); }
    QString index() const { return database() + QStringLiteral("-shm"); }

    // The environment of the user's own session: her home, no folder of the superuser's.
    QProcessEnvironment environmentOf(const SiteUser& user) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("HOME"), homeOf(user));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), homeOf(user));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

    test::ProgramRun runAs(const SiteUser& user, const QStringList& arguments, const QByteArray& input = {}) const
    {
        return test::runPelmoraThrough(as(user), arguments, environmentOf(user), input);
    }

    test::ProgramRun setPasswordAs(const SiteUser& user, const QString& path) const
    {
        return runAs(user,
                     {QStringLiteral("--db"), QStringLiteral("sqlite:") + path, QStringLiteral("--set-password"),
                      QStringLiteral("ADMIN")},
                     QByteArrayLiteral("Site-password-1\n"));
    }

    // Commands pasted into a shell: the superuser's, or through the launcher another user's.
    static test::ProgramRun runShell(const QStringList& launcher, const QString& commands)
    {
        QProcess shell;
        const QStringList command = launcher + QStringList{QStringLiteral("sh"), QStringLiteral("-c"), commands};
        shell.start(command.constFirst(), command.mid(1));
        test::ProgramRun run;
        if (shell.waitForFinished(30000) && shell.exitStatus() == QProcess::NormalExit)
            run.exitCode = shell.exitCode();
        run.err = QString::fromLocal8Bit(shell.readAllStandardError());
        return run;
    }

    QStringList onTheDatabase(const QStringList& arguments) const
    {
        return QStringList{QStringLiteral("--db"), QStringLiteral("sqlite:") + database()} + arguments;
    }

    // The administrator's set-up; setgid: whether the folder gives its files its group.
    void setUpSite(bool setgid)
    {
        ASSERT_TRUE(QDir().mkdir(folder()));
        ASSERT_TRUE(setOwner(folder(), 0, kLab));
        ASSERT_TRUE(setMode(folder(), setgid ? 02770 : 0770));
        const test::ProgramRun init = test::runPelmora(onTheDatabase({QStringLiteral("--init-db")}));
        ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
        for (const QString& name : QDir(folder()).entryList({QStringLiteral("pelmora.db*")}, QDir::Files)) {
            const QString file = QDir(folder()).filePath(name);
            ASSERT_TRUE(setOwner(file, uid_t(-1), kLab) && setMode(file, 0660)) << name.toStdString();
        }
    }

    // The first user's desktop client, holding the database open until the test ends.
    void startFirstClient()
    {
        firstClient.setProcessEnvironment(environmentOf(kFirstUser));
        const QStringList launcher = as(kFirstUser);
        firstClient.start(launcher.constFirst(),
                          launcher.mid(1) + QStringList{test::pelmoraExecutable()} + onTheDatabase({}));
        const QString index = database() + QStringLiteral("-shm");
        QDeadlineTimer deadline(120000);
        while (test::locksOn(index) <= 0 && firstClient.state() != QProcess::NotRunning && !deadline.hasExpired())
            firstClient.waitForFinished(50);
        ASSERT_GT(test::locksOn(index), 0) << "the first user's client did not open the database: "
                                           << firstClient.readAllStandardError().toStdString();
    }

    void stopFirstClient()
    {
        if (firstClient.state() == QProcess::NotRunning)
            return;
        firstClient.kill();
        firstClient.waitForFinished();
    }

    QTemporaryDir root;
    QProcess firstClient;
};

TEST_F(SiteUsersTest, TheSecondUserWorksBesideTheFirstUsersClientInAFolderThatGivesItsGroup)
{
    setUpSite(true);
    startFirstClient();
    if (HasFatalFailure())
        return;
    const test::ProgramRun check = runAs(kSecondUser, onTheDatabase({QStringLiteral("--check")}));
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    const test::ProgramRun write = setPasswordAs(kSecondUser, database());
    EXPECT_EQ(write.exitCode, 0) << write.err.toStdString();
    EXPECT_EQ(firstClient.state(), QProcess::Running) << "the first user's client keeps working";
}

// Files of the database that a user may read but not write: SQLite would open them read-only, say
// nothing, and fail every save. The user is refused at the opening in one line that names each
// file with its owner, group and mode, and gives the commands that mend it; once they have run (by
// her when the line says "run:", else by an administrator) she may work.
TEST_F(SiteUsersTest, FilesThatAUserMayNotWriteRefuseHerAtTheOpeningWithCommandsThatMendThem)
{
    struct Case {
        const char* name;
        // Sets the site up; the path that the user opens the database by.
        std::function<QString()> arrange;
        SiteUser user;
        // The files named, each with what is wrong with it.
        std::function<QStringList()> named;
    };
    const auto notWritable = [](const QString& file, const char* ownership, const SiteUser& user) {
        return QStringLiteral("%1 (%2) is not writable by %3").arg(file, QLatin1String(ownership)).arg(user.user);
    };
    const Case cases[] = {
        {"the database 664 in a folder without the setgid bit, beside the first user's client, opened through a "
         "symbolic link",
         [&] {
             setUpSite(false);
             EXPECT_TRUE(setMode(database(), 0664));
             startFirstClient();
             const QString link = QDir(homeOf(kSecondUser)).filePath(QStringLiteral("lab.db"));
             EXPECT_TRUE(QFile::link(database(), link));
             return link;
         },
         kSecondUser,
         [&] {
             return QStringList{notWritable(wal(), "owner 61001, group 61001, mode 0664", kSecondUser),
                                notWritable(index(), "owner 61001, group 61001, mode 0664", kSecondUser)};
         }},
        {"the files beside the database left at 640 by a client that was killed",
         [&] {
             setUpSite(true);
             startFirstClient();
             stopFirstClient();
             EXPECT_TRUE(setMode(wal(), 0640) && setMode(index(), 0640));
             return database();
         },
         kSecondUser,
         [&] {
             return QStringList{notWritable(wal(), "owner 61001, group 61000, mode 0640", kSecondUser),
                                notWritable(index(), "owner 61001, group 61000, mode 0640", kSecondUser)};
         }},
        {"the database 640",
         [&] {
             setUpSite(true);
             EXPECT_TRUE(setMode(database(), 0640));
             return database();
         },
         kSecondUser,
         [&] { return QStringList{notWritable(database(), "owner root, group 61000, mode 0640", kSecondUser)}; }},
        {"a read-only database of one user",
         [&] {
             setUpSite(true);
             for (const QString& name : QDir(folder()).entryList({QStringLiteral("pelmora.db-*")}, QDir::Files))
                 EXPECT_TRUE(QDir(folder()).remove(name));
             EXPECT_TRUE(setOwner(database(), kFirstUser.user, kFirstUser.primaryGroup) && setMode(database(), 0444));
             return database();
         },
         kFirstUser,
         [&] { return QStringList{notWritable(database(), "owner 61001, group 61001, mode 0444", kFirstUser)}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString opened = c.arrange();
        if (HasFatalFailure())
            return;
        const QStringList onIt{QStringLiteral("--db"), QStringLiteral("sqlite:") + opened};
        const auto besideTheDatabase = [this] {
            return QDir(folder()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
        };
        const QStringList before = besideTheDatabase();
        QString commands;
        bool byAnAdministrator = false;
        // The second run finds what the first left, as every later run would.
        for (int run = 0; run < 2; ++run) {
            for (const test::ProgramRun& refused :
                 {runAs(c.user, onIt + QStringList{QStringLiteral("--check")}), setPasswordAs(c.user, opened)}) {
                EXPECT_EQ(refused.exitCode, 2) << refused.err.toStdString();
                EXPECT_EQ(refused.err.trimmed().count(QLatin1Char('\n')), 0) << refused.err.toStdString();
                for (const QString& named : c.named())
                    EXPECT_TRUE(refused.err.contains(named)) << named.toStdString() << "\n"
                                                             << refused.err.toStdString();
                const qsizetype advice = refused.err.lastIndexOf(QStringLiteral("run: "));
                ASSERT_GE(advice, 0) << refused.err.toStdString();
                commands = refused.err.mid(advice + 5).trimmed();
                byAnAdministrator = refused.err.contains(QStringLiteral("an administrator must run: "));
            }
        }
        EXPECT_EQ(besideTheDatabase(), before) << "a refused opening makes no file";
        const test::ProgramRun mended = runShell(byAnAdministrator ? QStringList{} : as(c.user), commands);
        EXPECT_EQ(mended.exitCode, 0) << commands.toStdString() << "\n" << mended.err.toStdString();

        const test::ProgramRun check = runAs(c.user, onIt + QStringList{QStringLiteral("--check")});
        EXPECT_EQ(check.exitCode, 0) << commands.toStdString() << "\n" << check.err.toStdString();
        const test::ProgramRun write = setPasswordAs(c.user, opened);
        EXPECT_EQ(write.exitCode, 0) << commands.toStdString() << "\n" << write.err.toStdString();
        // The files beside the database are the real file's, whatever name it was opened by.
        if (opened != database()) {
            EXPECT_EQ(QDir(QFileInfo(opened).path())
                          .entryList({QFileInfo(opened).fileName() + QLatin1Char('*')}, QDir::Files | QDir::System),
                      QStringList{QFileInfo(opened).fileName()});
        }
        stopFirstClient();
        ASSERT_TRUE(QDir(folder()).removeRecursively());
    }
}

// A user outside the database's group, who may not enter its folder, is told so: not that the
// file is missing.
TEST_F(SiteUsersTest, AUserOutsideTheGroupIsToldThatSheMayNotEnterTheFolder)
{
    setUpSite(true);
    const SiteUser outsider{61003, 61003};
    makeHome(outsider);
    const test::ProgramRun refused = test::runPelmoraThrough(
        {QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(outsider.user),
         QStringLiteral("--regid=%1").arg(outsider.primaryGroup), QStringLiteral("--clear-groups")},
        onTheDatabase({QStringLiteral("--check")}), environmentOf(outsider));
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err.trimmed().count(QLatin1Char('\n')), 0) << refused.err.toStdString();
    EXPECT_FALSE(refused.err.contains(QStringLiteral("not found"))) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(
        QStringLiteral("%1 (owner root, group 61000, mode 2770) does not let 61003 enter it").arg(folder())))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("an administrator must run: usermod -a -G 61000 61003; then 61003 "
                                                    "must log in again")))
        << refused.err.toStdString();
}

} // namespace
