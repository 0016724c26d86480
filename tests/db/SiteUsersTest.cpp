#include "support/FileLocks.h"
#include "support/ProgramRun.h"
#include "support/SiteAccounts.h"
#include "support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace pelmora;

namespace {

bool setMode(const QString& path, mode_t mode)
{
    return chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Commands run as a shell runs them: the superuser's, or through the launcher another user's.
test::ProgramRun runShell(const QStringList& launcher, const QString& commands)
{
    QProcess shell;
    const QStringList command = launcher + QStringList{QStringLiteral("sh"), QStringLiteral("-c"), commands};
    shell.start(command.constFirst(), command.mid(1));
    test::ProgramRun run;
    if (shell.waitForFinished(60000) && shell.exitStatus() == QProcess::NormalExit)
        run.exitCode = shell.exitCode();
    run.err = QString::fromLocal8Bit(shell.readAllStandardError());
    return run;
}

bool succeeds(const QString& commands)
{
    return runShell({}, commands).exitCode == 0;
}

// A word for a shell command of the test's own (a path with a blank or a quote in it).
QString quoted(const QString& word)
{
    return QLatin1Char('\'') + QString(word).replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
}

// A site on SQLite whose clients run as several users of one computer: accounts of its own (the
// site's group, two users of it and one outside it, each with a group of her own), and a folder of
// the site's group with the setgid bit, the database file made by the administrator and given to
// the group, as README says; or a site set up otherwise, as the cases below do.
class SiteUsersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (test::engineUnderTest() != db::Engine::Sqlite)
            GTEST_SKIP() << "only an SQLite file is shared through the computer's users and groups";
        if (geteuid() != 0)
            GTEST_SKIP() << "the users of the site are made and started by the superuser";
        accounts = std::make_unique<test::SiteAccounts>();
        if (accounts->group().isEmpty())
            GTEST_SKIP() << "the site's accounts cannot be made here (groupadd)";
        first = accounts->addUser(QStringLiteral("a"), true);
        second = accounts->addUser(QStringLiteral("b"), true);
        outsider = accounts->addUser(QStringLiteral("c"), false);
        if (first.isEmpty() || second.isEmpty() || outsider.isEmpty())
            GTEST_SKIP() << "the site's accounts cannot be made here (useradd)";
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(setMode(root.path(), 0755)); // every user may pass through to her folder
        for (const QString& user : {first, second, outsider}) {
            const QString home = homeOf(user);
            ASSERT_TRUE(QDir().mkdir(home));
            ASSERT_TRUE(succeeds(QStringLiteral("chown %1: %2 && chmod 700 %2").arg(user, quoted(home))));
        }
        if (runAs(first, {QStringLiteral("--version")}).exitCode != 0)
            GTEST_SKIP() << "the program cannot be started as another user here (setpriv, or a folder of the "
                            "build that other users may not enter)";
    }

    void TearDown() override { stopClients(); }

    QString homeOf(const QString& user) const { return root.filePath(QStringLiteral("home-") + user); }
    // A name that the shell must be given quoted.
    QString folder() const { return root.filePath(QStringLiteral("lab's site")); }
    QString database() const { return QDir(folder()).filePath(QStringLiteral("pelmora.db")); }
    QString wal() const { return database() + QStringLiteral("-wal"); }
    QString index() const { return database() + QStringLiteral("-shm"); }
    QString queue() const { return database() + QStringLiteral("-writers"); }
    QString lab() const { return accounts->group(); }

    // The user logged in: her own group and those that the system's group list gives her now.
    static QStringList as(const QString& user)
    {
        return {QStringLiteral("setpriv"), QStringLiteral("--reuid=") + user, QStringLiteral("--regid=") + user,
                QStringLiteral("--init-groups")};
    }

    // The environment of the user's own session: her home, no folder of the superuser's.
    QProcessEnvironment environmentOf(const QString& user) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("HOME"), homeOf(user));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), homeOf(user));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

    test::ProgramRun runAs(const QString& user, const QStringList& arguments, const QByteArray& input = {}) const
    {
        return test::runPelmoraThrough(as(user), arguments, environmentOf(user), input);
    }

    static QStringList on(const QString& path, const QString& task)
    {
        return {QStringLiteral("--db"), QStringLiteral("sqlite:") + path, task};
    }

    test::ProgramRun checkAs(const QString& user, const QString& path) const
    {
        return runAs(user, on(path, QStringLiteral("--check")));
    }

    test::ProgramRun setPasswordAs(const QString& user, const QString& path) const
    {
        return runAs(user, on(path, QStringLiteral("--set-password")) << QStringLiteral("ADMIN"),
                     QByteArrayLiteral("Site-password-1\n"));
    }

    // The administrator's set-up: the folder (its group and mode given), the database made in it,
    // and, where filesMode is given, the database's files given to the site's group at that mode.
    void setUpSite(const QString& folderGroup, mode_t folderMode, std::optional<mode_t> filesMode)
    {
        ASSERT_TRUE(QFileInfo(folder()).isDir() || QDir().mkdir(folder()));
        ASSERT_TRUE(succeeds(QStringLiteral("chgrp %1 %2").arg(folderGroup, quoted(folder()))));
        ASSERT_TRUE(setMode(folder(), folderMode));
        const test::ProgramRun init = test::runPelmora(on(database(), QStringLiteral("--init-db")));
        ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
        if (filesMode) {
            for (const QString& name : QDir(folder()).entryList({QStringLiteral("pelmora.db*")}, QDir::Files)) {
                const QString file = QDir(folder()).filePath(name);
                ASSERT_TRUE(succeeds(QStringLiteral("chgrp %1 %2").arg(lab(), quoted(file))));
                ASSERT_TRUE(setMode(file, *filesMode)) << name.toStdString();
            }
        }
    }

    void setUpSite() { setUpSite(lab(), 02770, 0660); }

    // The user's desktop client, holding the database open until the case ends.
    void startClient(const QString& user)
    {
        const int locksBefore = test::locksOn(index());
        auto& client = *clients.emplace_back(std::make_unique<QProcess>());
        client.setProcessEnvironment(environmentOf(user));
        const QStringList launcher = as(user);
        client.start(launcher.constFirst(), launcher.mid(1)
                                                + QStringList{test::pelmoraExecutable(), QStringLiteral("--db"),
                                                              QStringLiteral("sqlite:") + database()});
        QDeadlineTimer deadline(120000);
        while (test::locksOn(index()) <= locksBefore && client.state() != QProcess::NotRunning
               && !deadline.hasExpired())
            client.waitForFinished(50);
        ASSERT_GT(test::locksOn(index()), locksBefore)
            << user.toStdString()
            << "'s client did not open the database: " << client.readAllStandardError().toStdString();
    }

    void stopClients()
    {
        for (const std::unique_ptr<QProcess>& client : clients) {
            if (client->state() != QProcess::NotRunning) {
                client->kill();
                client->waitForFinished();
            }
        }
        clients.clear();
    }

    // Mounts a file system of the case at the folder, unmounted when the case ends; false where the
    // test may not mount one here.
    bool mountAtFolder(const QString& options, const QString& source)
    {
        if (!QFileInfo(folder()).isDir() && !QDir().mkdir(folder()))
            return false;
        if (!succeeds(QStringLiteral("mount %1 %2 %3").arg(options, quoted(source), quoted(folder()))))
            return false;
        mounted = true;
        return true;
    }

    void endCase()
    {
        stopClients();
        if (mounted)
            runShell({}, QStringLiteral("umount %1").arg(quoted(folder())));
        mounted = false;
        runShell({}, QStringLiteral("chattr -R -i -a %1 2>/dev/null").arg(quoted(folder())));
        accounts->leaveGroup(outsider);
        ASSERT_TRUE(QDir(folder()).removeRecursively());
    }

    std::unique_ptr<test::SiteAccounts> accounts;
    QString first;
    QString second;
    QString outsider;
    QTemporaryDir root;
    std::vector<std::unique_ptr<QProcess>> clients;
    bool mounted = false;
};

TEST_F(SiteUsersTest, TheSecondUserWorksBesideTheFirstUsersClientInAFolderThatGivesItsGroup)
{
    setUpSite();
    startClient(first);
    if (HasFatalFailure())
        return;
    const test::ProgramRun check = checkAs(second, database());
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    const test::ProgramRun write = setPasswordAs(second, database());
    EXPECT_EQ(write.exitCode, 0) << write.err.toStdString();
    EXPECT_EQ(clients.front()->state(), QProcess::Running) << "the first user's client keeps working";
}

// A site that a user may not use as it stands: SQLite would open a file that she may read but not
// write read-only, say nothing, and fail every save. She is refused at the opening in one line that
// names each file with its owner, group and mode and what is wrong with it, and gives the commands
// that mend it and who must run them. Run as it says (by her where the line says "run:", else by
// an administrator; a user who joins a group logs in again), they let her work, and another user
// of the site too while her client runs. No advice shares the files through the superuser's group
// or through one user's own.
TEST_F(SiteUsersTest, ASiteThatAUserMayNotUseRefusesHerWithCommandsThatMendItInOneRound)
{
    struct Case {
        const char* name;
        // Sets the site up; the path that the user opens the database by, or empty where this
        // computer cannot make such a site (the case is then skipped, saying why).
        std::function<QString()> arrange;
        QString user;
        // The files named, each with what is wrong with it.
        std::function<QStringList()> named;
        // Commands that the advice must hold, among others.
        QStringList advised;
        // Whether other users share the database, and one of them then works beside her client.
        bool shared = true;
    };
    const auto ownership = [](const QString& owner, const QString& group, const char* mode) {
        return QStringLiteral("owner %1, group %2, mode %3").arg(owner, group, QLatin1String(mode));
    };
    const auto wrong = [](const QString& file, const QString& ownership, const QString& what) {
        return QStringLiteral("%1 (%2) %3").arg(file, ownership, what);
    };
    QString skipped;
    const auto cannot = [&skipped](const char* why) {
        skipped += QLatin1String(why) + QLatin1Char(' ');
        return QString();
    };
    const QString superuser = QStringLiteral("root");
    const Case cases[] = {
        {"the database 664 in a folder without the setgid bit, beside the first user's client, opened through a "
         "symbolic link",
         [&] {
             setUpSite(lab(), 0770, 0664);
             startClient(first);
             const QString link = QDir(homeOf(second)).filePath(QStringLiteral("lab.db"));
             EXPECT_TRUE(QFile::link(database(), link));
             return link;
         },
         second,
         [&] {
             return QStringList{wrong(wal(), ownership(first, first, "0664"), "is not writable by " + second),
                                wrong(index(), ownership(first, first, "0664"), "is not writable by " + second)};
         },
         {QStringLiteral("chgrp ") + lab(), QStringLiteral("chmod g+s")}},
        {"the files beside the database left at 640 by a client that was killed",
         [&] {
             setUpSite();
             startClient(first);
             stopClients();
             EXPECT_TRUE(setMode(wal(), 0640) && setMode(index(), 0640));
             return database();
         },
         second,
         [&] {
             return QStringList{wrong(wal(), ownership(first, lab(), "0640"), "is not writable by " + second),
                                wrong(index(), ownership(first, lab(), "0640"), "is not writable by " + second)};
         },
         {QStringLiteral("chmod g+w")}},
        {"the database 640",
         [&] {
             setUpSite(lab(), 02770, 0640);
             return database();
         },
         second,
         [&] {
             return QStringList{wrong(database(), ownership(superuser, lab(), "0640"), "is not writable by " + second)};
         },
         {QStringLiteral("chmod g+w")}},
        {"a read-only database of one user",
         [&] {
             setUpSite();
             for (const QString& name : QDir(folder()).entryList({QStringLiteral("pelmora.db-*")}, QDir::Files))
                 EXPECT_TRUE(QDir(folder()).remove(name));
             EXPECT_TRUE(succeeds(QStringLiteral("chown %1: %2").arg(first, quoted(database()))));
             EXPECT_TRUE(setMode(database(), 0444));
             return database();
         },
         first,
         [&] { return QStringList{wrong(database(), ownership(first, first, "0444"), "is not writable by " + first)}; },
         {QStringLiteral("chmod u+rw")},
         false},
        {"the files that the administrator's --init-db made for the superuser's group, in a folder of the site's "
         "group without the setgid bit",
         [&] {
             setUpSite(lab(), 0770, std::nullopt);
             return database();
         },
         second,
         [&] {
             return QStringList{
                 wrong(database(), ownership(superuser, superuser, "0600"),
                       "is not readable and writable by " + second),
                 wrong(queue(), ownership(superuser, superuser, "0600"), "is not readable and writable by " + second)};
         },
         {QStringLiteral("chgrp ") + lab(), QStringLiteral("chmod g+rw"), QStringLiteral("chmod g+s")}},
        {"the database given to one user's own group in a folder of the site's group",
         [&] {
             setUpSite();
             EXPECT_TRUE(succeeds(QStringLiteral("chgrp %1 %2").arg(first, quoted(database()))));
             return database();
         },
         second,
         [&] {
             return QStringList{
                 wrong(database(), ownership(superuser, first, "0660"), "is not readable and writable by " + second)};
         },
         {QStringLiteral("chgrp ") + lab()}},
        {"a user outside the site's group, the database 664 in a folder 775 without the setgid bit",
         [&] {
             setUpSite(lab(), 0775, 0664);
             return database();
         },
         outsider,
         [&] {
             return QStringList{
                 wrong(database(), ownership(superuser, lab(), "0664"), "is not writable by " + outsider),
                 wrong(folder(), ownership(superuser, lab(), "0775"),
                       "does not let " + outsider + " make files in it")};
         },
         {QStringLiteral("chmod g+s"), QStringLiteral("usermod -a -G %1 %2").arg(lab(), outsider)}},
        {"a user outside the site's group, who may not enter its folder, which has no setgid bit and holds "
         "the files of the administrator's --init-db",
         [&] {
             setUpSite(lab(), 0770, std::nullopt);
             return database();
         },
         outsider,
         [&] {
             return QStringList{
                 wrong(folder(), ownership(superuser, lab(), "0770"), "does not let " + outsider + " enter it")};
         },
         {QStringLiteral("chmod g+s"), QStringLiteral("usermod -a -G %1 %2").arg(lab(), outsider)}},
        {"a file system mounted read-only",
         [&] {
             if (!mountAtFolder(QStringLiteral("-t tmpfs -o size=32m"), QStringLiteral("pelmora-test")))
                 return cannot("A file system cannot be mounted here.");
             setUpSite();
             EXPECT_TRUE(succeeds(QStringLiteral("mount -o remount,ro %1").arg(quoted(folder()))));
             return database();
         },
         second,
         [&] {
             return QStringList{wrong(database(), ownership(superuser, lab(), "0660"),
                                      "is on a file system mounted read-only at " + folder())};
         },
         {QStringLiteral("mount -o remount,rw")}},
        {"a file system of a loop device mounted read-only (mount -o loop,ro)",
         [&] {
             const QString image = root.filePath(QStringLiteral("site.ext4"));
             if (!succeeds(QStringLiteral("truncate -s 32M %1 && mkfs.ext4 -q %1").arg(quoted(image)))
                 || !mountAtFolder(QStringLiteral("-o loop"), image))
                 return cannot("A loop device cannot be mounted here.");
             setUpSite();
             EXPECT_TRUE(
                 succeeds(QStringLiteral("umount %1 && mount -o loop,ro %2 %1").arg(quoted(folder()), quoted(image))));
             return database();
         },
         second,
         [&] {
             return QStringList{wrong(database(), ownership(superuser, lab(), "0660"),
                                      "is on a file system mounted read-only at " + folder())};
         },
         {QStringLiteral("mount -o loop")}},
        {"an immutable database file and an append-only writers' queue",
         [&] {
             setUpSite();
             if (!succeeds(QStringLiteral("chattr +i %1 && chattr +a %2").arg(quoted(database()), quoted(queue()))))
                 return cannot("The file system here keeps no immutable files.");
             return database();
         },
         second,
         [&] {
             return QStringList{wrong(database(), ownership(superuser, lab(), "0660"), "is immutable (chattr +i)"),
                                wrong(queue(), ownership(superuser, lab(), "0660"), "is append-only (chattr +a)")};
         },
         {QStringLiteral("chattr -i"), QStringLiteral("chattr -a")}},
    };
    // Every group that the advice gives a file or a user.
    const QRegularExpression groupGiven(QStringLiteral("(?:chgrp|usermod -a -G) (\\S+)"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString opened = c.arrange();
        if (HasFatalFailure())
            return;
        if (opened.isEmpty()) {
            endCase();
            continue;
        }
        const auto besideTheDatabase = [this] {
            return QDir(folder()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
        };
        const QStringList before = besideTheDatabase();
        QString commands;
        bool byHerself = false;
        // The second run finds what the first left, as every later run would.
        for (int run = 0; run < 2; ++run) {
            for (const test::ProgramRun& refused : {checkAs(c.user, opened), setPasswordAs(c.user, opened)}) {
                EXPECT_EQ(refused.exitCode, 2) << refused.err.toStdString();
                EXPECT_EQ(refused.err.trimmed().count(QLatin1Char('\n')), 0) << refused.err.toStdString();
                for (const QString& named : c.named())
                    EXPECT_TRUE(refused.err.contains(named)) << named.toStdString() << "\n"
                                                             << refused.err.toStdString();
                const qsizetype advice = refused.err.lastIndexOf(QStringLiteral("run: "));
                ASSERT_GE(advice, 0) << refused.err.toStdString();
                commands = refused.err.mid(advice + 5).trimmed();
                byHerself = refused.err.contains(QStringLiteral("; run: "));
            }
        }
        EXPECT_EQ(besideTheDatabase(), before) << "a refused opening makes no file";
        for (const QString& command : c.advised)
            EXPECT_TRUE(commands.contains(command)) << command.toStdString() << "\n" << commands.toStdString();
        for (const QRegularExpressionMatch& given : groupGiven.globalMatch(commands))
            EXPECT_EQ(given.captured(1).toStdString(), lab().toStdString()) << commands.toStdString();

        const test::ProgramRun mended = runShell(byHerself ? as(c.user) : QStringList{}, commands);
        EXPECT_EQ(mended.exitCode, 0) << commands.toStdString() << "\n" << mended.err.toStdString();
        const test::ProgramRun check = checkAs(c.user, opened);
        EXPECT_EQ(check.exitCode, 0) << commands.toStdString() << "\n" << check.err.toStdString();
        const test::ProgramRun write = setPasswordAs(c.user, opened);
        EXPECT_EQ(write.exitCode, 0) << commands.toStdString() << "\n" << write.err.toStdString();
        // The files beside the database are the real file's, whatever name it was opened by.
        if (opened != database()) {
            EXPECT_EQ(QDir(QFileInfo(opened).path())
                          .entryList({QFileInfo(opened).fileName() + QLatin1Char('*')}, QDir::Files | QDir::System),
                      QStringList{QFileInfo(opened).fileName()});
        }
        if (c.shared) {
            startClient(c.user);
            const QString another = c.user == first ? second : first;
            const test::ProgramRun anotherCheck = checkAs(another, database());
            EXPECT_EQ(anotherCheck.exitCode, 0) << commands.toStdString() << "\n" << anotherCheck.err.toStdString();
            const test::ProgramRun anotherWrite = setPasswordAs(another, database());
            EXPECT_EQ(anotherWrite.exitCode, 0) << commands.toStdString() << "\n" << anotherWrite.err.toStdString();
        }
        endCase();
    }
    if (!skipped.isEmpty())
        GTEST_SKIP() << skipped.toStdString();
}

// Where no group that the users may share holds the database's files, the user is told where to
// keep the database, and no command adds her to a group or gives the files one.
TEST_F(SiteUsersTest, AUserWithWhomNoGroupMayShareTheFilesIsToldWhereToKeepTheDatabase)
{
    struct Case {
        const char* name;
        // Sets the database up; its path.
        std::function<QString()> arrange;
        // The file or folder named, with what is wrong with it.
        std::function<QString()> named;
    };
    const Case cases[] = {
        {"a database in another user's home folder",
         [&] {
             const QString path = QDir(homeOf(first)).filePath(QStringLiteral("lab.db"));
             const test::ProgramRun init = runAs(first, on(path, QStringLiteral("--init-db")));
             EXPECT_EQ(init.exitCode, 0) << init.err.toStdString();
             return path;
         },
         [&] {
             return QStringLiteral("%1 (owner %2, group %2, mode 0700) does not let %3 enter it")
                 .arg(homeOf(first), first, second);
         }},
        {"a database of the superuser's group in a folder of the superuser's group",
         [&] {
             setUpSite(QStringLiteral("root"), 0755, std::nullopt);
             EXPECT_TRUE(succeeds(QStringLiteral("chmod 644 %1*").arg(quoted(database()))));
             return database();
         },
         [&] {
             return QStringLiteral("%1 (owner root, group root, mode 0644) is not writable by %2")
                 .arg(database(), second);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.arrange();
        const test::ProgramRun refused = checkAs(second, path);
        EXPECT_EQ(refused.exitCode, 2) << refused.err.toStdString();
        EXPECT_EQ(refused.err.trimmed().count(QLatin1Char('\n')), 0) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(c.named())) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(QStringLiteral("an administrator must keep the database in a folder of a "
                                                        "group of its users, with the setgid bit")))
            << refused.err.toStdString();
        EXPECT_FALSE(refused.err.contains(QStringLiteral("usermod"))) << refused.err.toStdString();
        EXPECT_FALSE(refused.err.contains(QStringLiteral("chgrp"))) << refused.err.toStdString();
        endCase();
    }
}

} // namespace
