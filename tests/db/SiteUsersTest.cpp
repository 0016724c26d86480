#include "support/FileLocks.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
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
        for (const SiteUser& user : {kFirstUser, kSecondUser}) {
            const QString home = homeOf(user);
            ASSERT_TRUE(QDir().mkdir(home));
            ASSERT_TRUE(setOwner(home, user.user, user.primaryGroup) && setMode(home, 0700));
        }
        if (runAs(kFirstUser, {QStringLiteral("--version")}).exitCode != 0)
            GTEST_SKIP() << "the program cannot be started as another user here (setpriv, or a folder of the "
                            "build that other users may not enter)";
    }

    void TearDown() override { stopFirstClient(); }

    QString homeOf(const SiteUser& user) const { return root.filePath(QStringLiteral("home-%1").arg(user.user)); }
    QString folder() const { return root.filePath(QStringLiteral("site")); }
    QString database() const { return QDir(folder()).filePath(QStringLiteral("pelmora.db")); }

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

TEST_F(SiteUsersTest, TheSecondUserWorksBesideTheFirstUsersClientOnlyInAFolderThatGivesItsGroup)
{
    struct Case {
        bool setgid;
        bool secondUserWorks;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.setgid ? "setgid folder" : "folder without setgid");
        setUpSite(c.setgid);
        startFirstClient();
        if (HasFatalFailure())
            return;
        const test::ProgramRun check = runAs(kSecondUser, onTheDatabase({QStringLiteral("--check")}));
        const test::ProgramRun write =
            runAs(kSecondUser, onTheDatabase({QStringLiteral("--set-password"), QStringLiteral("ADMIN")}),
                  QByteArrayLiteral("Site-password-1\n"));
        if (c.secondUserWorks) {
            EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
            EXPECT_EQ(write.exitCode, 0) << write.err.toStdString();
        } else {
            // SQLite made its files for the first user's own group: the refusal names them, their owner,
            // group and mode, and what to change.
            const QString wal = database() + QStringLiteral("-wal");
            const QString index = database() + QStringLiteral("-shm");
            for (const test::ProgramRun& refused : {check, write}) {
                EXPECT_EQ(refused.exitCode, 2);
                EXPECT_EQ(refused.err.trimmed().count(QLatin1Char('\n')), 0) << refused.err.toStdString();
                EXPECT_TRUE(refused.err.contains(
                    QStringLiteral("%1, %2: Permission denied; every user of the database must be able to read and "
                                   "write them: %1 has owner 61001, group 61001 and mode 0660")
                        .arg(wal, index)))
                    << refused.err.toStdString();
                EXPECT_TRUE(refused.err.contains(
                    QStringLiteral("(chgrp 61000 %1 %2 && chmod 660 %1 %2), and the folder the database file's "
                                   "group with the setgid bit (chgrp 61000 %3 && chmod g+s %3)")
                        .arg(wal, index, folder())))
                    << refused.err.toStdString();
            }
        }
        EXPECT_EQ(firstClient.state(), QProcess::Running) << "the first user's client keeps working";
        stopFirstClient();
        ASSERT_TRUE(QDir(folder()).removeRecursively());
    }
}

} // namespace
