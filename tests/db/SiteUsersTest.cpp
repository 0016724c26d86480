#include "support/FileLocks.h"
#include "support/LoopDeviceTurn.h"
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
#include <grp.h>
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

// A word of the program's commands as the shell reads it: in single quotes, or plain.
QString unquoted(const QString& word)
{
    if (!word.startsWith(QLatin1Char('\'')))
        return word;
    return word.mid(1, word.size() - 2).replace(QStringLiteral("'\\''"), QStringLiteral("'"));
}

// The owner, group, mode, number of names and bytes of a file or folder.
QString stateOf(const QString& path)
{
    struct stat status = {};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("missing");
    QFile file(path);
    const QByteArray bytes = S_ISREG(status.st_mode) && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return QStringLiteral("%1 %2 %3 %4 ")
               .arg(status.st_uid)
               .arg(status.st_gid)
               .arg(status.st_mode, 0, 8)
               .arg(status.st_nlink)
           + QString::fromLatin1(bytes);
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
    // A name that the shell must be given quoted; a case may give the folder another.
    QString folder() const { return root.filePath(folderName); }
    QString database() const { return QDir(folder()).filePath(QStringLiteral("pelmora.db")); }
    QString wal() const { return database() + QStringLiteral("-wal"); }
    QString index() const { return database() + QStringLiteral("-shm"); }
    QString queue() const { return database() + QStringLiteral("-writers"); }
    QString journal() const { return database() + QStringLiteral("-journal"); }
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
    // test may not mount one here. A case that mounts through a loop device holds the loop devices'
    // turn until it ends.
    bool mountAtFolder(const QString& options, const QString& source)
    {
        if (!QFileInfo(folder()).isDir() && !QDir().mkdir(folder()))
            return false;
        if (!loopDeviceTurn && test::mountsThroughLoopDevice(options.split(QLatin1Char(' '))))
            loopDeviceTurn.emplace();
        if (!succeeds(QStringLiteral("mount %1 %2 %3").arg(options, quoted(source), quoted(folder()))))
            return false;
        mounted = true;
        return true;
    }

    // Unmounts the image mounted at the folder and mounts it there again through a loop device that
    // the mount sets up read-only. The case holds the loop devices' turn, so no other test has the
    // device of the last mount open at its unmount, or its file system in a mount namespace, either
    // of which would keep the device bound for this mount to take.
    void remountThroughReadOnlyLoop(const QString& image)
    {
        ASSERT_TRUE(loopDeviceTurn);
        const test::ProgramRun unmounting = runShell({}, QStringLiteral("umount %1").arg(quoted(folder())));
        ASSERT_EQ(unmounting.exitCode, 0) << unmounting.err.toStdString();
        mounted = false;
        const test::ProgramRun mounting =
            runShell({}, QStringLiteral("mount -o loop,ro %1 %2").arg(quoted(image), quoted(folder())));
        ASSERT_EQ(mounting.exitCode, 0) << mounting.err.toStdString();
        mounted = true;
    }

    // What the program writes to its standard output, trimmed.
    static QString output(const QStringList& command)
    {
        QProcess process;
        process.start(command.constFirst(), command.mid(1));
        process.waitForFinished(60000);
        return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }

    // A group id that no group of the system has.
    static gid_t unnamedGroup()
    {
        gid_t group = 4242;
        while (getgrgid(group))
            ++group;
        return group;
    }

    // A file system image of the case, made by the command (given the image's path); empty where
    // this computer cannot make one.
    QString image(const QString& name, const QString& make) const
    {
        const QString path = root.filePath(name);
        return succeeds(QStringLiteral("truncate -s 32M %1 && %2 %1 >/dev/null 2>&1").arg(quoted(path), make))
                   ? path
                   : QString();
    }

    void endCase()
    {
        stopClients();
        if (mounted)
            runShell({}, QStringLiteral("umount %1").arg(quoted(folder())));
        mounted = false;
        if (!loopDevice.isEmpty())
            runShell({}, QStringLiteral("losetup -d %1").arg(loopDevice));
        loopDevice.clear();
        loopDeviceTurn.reset();
        runShell({}, QStringLiteral("chattr -R -i -a %1 2>/dev/null").arg(quoted(folder())));
        accounts->leaveGroup(outsider);
        ASSERT_TRUE(QDir(folder()).removeRecursively());
        folderName = kFolderName;
    }

    enum class Mend {
        Commands,           // the commands given, as their runner named
        CommandsAndJoining, // an administrator adds her to the site's group too, as the line says
        None,               // no command: the line says why and what an administrator must do instead
    };
    struct Case {
        const char* name;
        // Sets the site up; the path that the user opens the database by, or empty where this
        // computer cannot make such a site (the case is then skipped, saying why).
        std::function<QString()> arrange;
        QString user;
        // What the refusal says of the files, the folder and the user, each in full.
        std::function<QStringList()> says;
        // Commands that the advice must hold, among others; none where it gives none.
        QStringList advised;
        Mend mend = Mend::Commands;
        // Whether other users share the database, and one of them then works beside her client.
        bool shared = true;
        // Whether a mount or an attribute keeps the files from being written (these cases run as a
        // suite of their own, beside the others).
        bool writeProtected = false;
        // What the refusal never says.
        QStringList unsaid = {};
    };

    static QString ownership(const QString& owner, const QString& group, const char* mode)
    {
        return QStringLiteral("owner %1, group %2, mode %3").arg(owner, group, QLatin1String(mode));
    }
    static QString wrong(const QString& file, const QString& ownership, const QString& what)
    {
        return QStringLiteral("%1 (%2) %3").arg(file, ownership, what);
    }
    QString notIn(const QString& user) const
    {
        return QStringLiteral("%1 is not in the folder's group %2, through which the users of the database share its "
                              "files: an administrator adds her to it if she is to use this database")
            .arg(user, lab());
    }
    // A case that this computer cannot set up: none to open, and why, for the skip.
    QString cannot(const char* why)
    {
        skipped += QLatin1String(why) + QLatin1Char(' ');
        return {};
    }

    // Every case of a site that a user may not use as it stands, in one table.
    std::vector<Case> siteCases()
    {
        const QString superuser = QStringLiteral("root");
        const QString privateFile = root.filePath(QStringLiteral("private"));
        return {
            {"the database 664 in a folder without the setgid bit, beside the first user's client, opened through a "
             "symbolic link",
             [=, this] {
                 setUpSite(lab(), 0770, 0664);
                 startClient(first);
                 const QString link = QDir(homeOf(second)).filePath(QStringLiteral("lab.db"));
                 EXPECT_TRUE(QFile::link(database(), link));
                 // Her own second name: a link in her folder that is not hers would not be followed.
                 EXPECT_TRUE(succeeds(QStringLiteral("chown -h %1: %2").arg(second, quoted(link))));
                 return link;
             },
             second,
             [=, this] {
                 return QStringList{wrong(wal(), ownership(first, first, "0664"), "is not writable by " + second),
                                    wrong(index(), ownership(first, first, "0664"), "is not writable by " + second)};
             },
             {QStringLiteral("chgrp -h ") + lab(), QStringLiteral("chmod g+s")}},
            {"the files beside the database left at 640 by a client that was killed",
             [=, this] {
                 setUpSite();
                 startClient(first);
                 stopClients();
                 EXPECT_TRUE(setMode(wal(), 0640) && setMode(index(), 0640));
                 return database();
             },
             second,
             [=, this] {
                 return QStringList{wrong(wal(), ownership(first, lab(), "0640"), "is not writable by " + second),
                                    wrong(index(), ownership(first, lab(), "0640"), "is not writable by " + second)};
             },
             {QStringLiteral("chmod g+w")}},
            {"the database 640",
             [=, this] {
                 setUpSite(lab(), 02770, 0640);
                 return database();
             },
             second,
             [=, this] {
                 return QStringList{
                     wrong(database(), ownership(superuser, lab(), "0640"), "is not writable by " + second)};
             },
             {QStringLiteral("chmod g+w")}},
            {"a read-only database of one user",
             [=, this] {
                 setUpSite();
                 for (const QString& name : QDir(folder()).entryList({QStringLiteral("pelmora.db-*")}, QDir::Files))
                     EXPECT_TRUE(QDir(folder()).remove(name));
                 EXPECT_TRUE(succeeds(QStringLiteral("chown %1: %2").arg(first, quoted(database()))));
                 EXPECT_TRUE(setMode(database(), 0444));
                 return database();
             },
             first,
             [=, this] {
                 return QStringList{wrong(database(), ownership(first, first, "0444"), "is not writable by " + first)};
             },
             {QStringLiteral("chmod u+rw")},
             Mend::Commands,
             false},
            {"the files that the administrator's --init-db made for the superuser's group, in a folder of the site's "
             "group without the setgid bit",
             [=, this] {
                 setUpSite(lab(), 0770, std::nullopt);
                 return database();
             },
             second,
             [=, this] {
                 return QStringList{wrong(database(), ownership(superuser, superuser, "0600"),
                                          "is not readable and writable by " + second),
                                    wrong(queue(), ownership(superuser, superuser, "0600"),
                                          "is not readable and writable by " + second)};
             },
             {QStringLiteral("chgrp -h ") + lab(), QStringLiteral("chmod g+rw"), QStringLiteral("chmod g+s")}},
            {"the database given to one user's own group in a folder of the site's group",
             [=, this] {
                 setUpSite();
                 EXPECT_TRUE(succeeds(QStringLiteral("chgrp %1 %2").arg(first, quoted(database()))));
                 return database();
             },
             second,
             [=, this] {
                 return QStringList{wrong(database(), ownership(superuser, first, "0660"),
                                          "is not readable and writable by " + second)};
             },
             {QStringLiteral("chgrp -h ") + lab()}},
            {"a rollback journal that a client of the superuser left, readable by the superuser alone",
             [=, this] {
                 setUpSite();
                 EXPECT_TRUE(
                     succeeds(QStringLiteral("head -c 100 /dev/urandom > %1 && chmod 600 %1").arg(quoted(journal()))));
                 return database();
             },
             second,
             [=, this] {
                 return QStringList{wrong(journal(), ownership(superuser, lab(), "0600"),
                                          "is not readable and writable by " + second)};
             },
             {QStringLiteral("find -P %1 -maxdepth 0 -type f -links 1 -exec chmod g+rw {} +").arg(quoted(journal()))}},
            {"the database of a user outside the site's group, given to her own group",
             [=, this] {
                 setUpSite();
                 EXPECT_TRUE(succeeds(QStringLiteral("chown %1: %2").arg(outsider, quoted(database()))));
                 return database();
             },
             second,
             [=, this] {
                 return QStringList{wrong(database(), ownership(outsider, outsider, "0660"),
                                          "is not readable and writable by " + second),
                                    // She may not give her file a group that she is not in.
                                    QStringLiteral("an administrator must run: find -P ") + quoted(database())};
             },
             {QStringLiteral("chgrp -h ") + lab()}},
            {"a user outside the site's group, the database 664 in a folder 775 without the setgid bit",
             [=, this] {
                 setUpSite(lab(), 0775, 0664);
                 return database();
             },
             outsider,
             [=, this] {
                 return QStringList{
                     wrong(database(), ownership(superuser, lab(), "0664"), "is not writable by " + outsider),
                     wrong(folder(), ownership(superuser, lab(), "0775"),
                           "does not let " + outsider + " make files in it"),
                     notIn(outsider)};
             },
             {QStringLiteral("chmod g+s")},
             Mend::CommandsAndJoining},
            {"a user outside the site's group, who may not enter its folder",
             [=, this] {
                 setUpSite();
                 return database();
             },
             outsider,
             [=, this] {
                 return QStringList{
                     wrong(folder(), ownership(superuser, lab(), "2770"), "does not let " + outsider + " enter it"),
                     notIn(outsider)};
             },
             {},
             Mend::CommandsAndJoining},
            {"a file system mounted read-only",
             [=, this] {
                 if (!mountAtFolder(QStringLiteral("-t tmpfs -o size=32m"), QStringLiteral("pelmora-test")))
                     return cannot("A file system cannot be mounted here.");
                 setUpSite();
                 EXPECT_TRUE(succeeds(QStringLiteral("mount -o remount,ro %1").arg(quoted(folder()))));
                 return database();
             },
             second,
             [=, this] {
                 return QStringList{wrong(database(), ownership(superuser, lab(), "0660"),
                                          "is on a file system mounted read-only at " + folder())};
             },
             {QStringLiteral("mount -o remount,rw")},
             Mend::Commands,
             true,
             true},
            {"a file system of a loop device that its mount set up read-only (mount -o loop,ro)",
             [=, this] {
                 const QString ext4 = image(QStringLiteral("site.ext4"), QStringLiteral("mkfs.ext4 -q"));
                 if (ext4.isEmpty() || !mountAtFolder(QStringLiteral("-o loop"), ext4))
                     return cannot("A loop device cannot be mounted here.");
                 setUpSite();
                 remountThroughReadOnlyLoop(ext4);
                 return database();
             },
             second,
             [=, this] {
                 return QStringList{wrong(database(), ownership(superuser, lab(), "0660"),
                                          "is on a file system mounted read-only at " + folder())};
             },
             {QStringLiteral("mount -o loop")},
             Mend::Commands,
             true,
             true},
            {"an immutable database file and an append-only writers' queue",
             [=, this] {
                 setUpSite();
                 if (!succeeds(QStringLiteral("chattr +i %1 && chattr +a %2").arg(quoted(database()), quoted(queue()))))
                     return cannot("The file system here keeps no immutable files.");
                 return database();
             },
             second,
             [=, this] {
                 return QStringList{wrong(database(), ownership(superuser, lab(), "0660"), "is immutable (chattr +i)"),
                                    wrong(queue(), ownership(superuser, lab(), "0660"), "is append-only (chattr +a)")};
             },
             {QStringLiteral("chattr -i"), QStringLiteral("chattr -a")},
             Mend::Commands,
             true,
             true},
            {"an immutable database file of the superuser's alone, in a folder 770 of the site's group",
             [=, this] {
                 setUpSite(lab(), 0770, std::nullopt);
                 if (!succeeds(QStringLiteral("chattr +i %1").arg(quoted(database()))))
                     return cannot("The file system here keeps no immutable files.");
                 return database();
             },
             second,
             [=, this] {
                 return QStringList{
                     wrong(database(), ownership(superuser, superuser, "0600"), "is immutable (chattr +i)"),
                     wrong(database(), ownership(superuser, superuser, "0600"),
                           "is not readable and writable by " + second)};
             },
             {QStringLiteral("chattr -i"), QStringLiteral("chgrp -h ") + lab(), QStringLiteral("chmod g+rw"),
              QStringLiteral("chmod g+s")},
             Mend::Commands,
             true,
             true},
            {"an immutable database file of the superuser's alone, used by the superuser",
             [=, this] {
                 setUpSite(lab(), 0770, std::nullopt);
                 if (!succeeds(QStringLiteral("chattr +i %1").arg(quoted(database()))))
                     return cannot("The file system here keeps no immutable files.");
                 EXPECT_TRUE(QDir().mkpath(homeOf(superuser)));
                 return database();
             },
             superuser,
             [=, this] {
                 return QStringList{
                     wrong(database(), ownership(superuser, superuser, "0600"), "is immutable (chattr +i)")};
             },
             {QStringLiteral("chattr -i")},
             Mend::Commands,
             false,
             true,
             // The attribute is the one cause: the mode lets the superuser write.
             {QStringLiteral("is not writable by"), QStringLiteral("chmod")}},
            // Where the commands would let the users into more than the database, or fail, none is given.
            {"a database in another user's home folder",
             [=, this] {
                 const QString path = QDir(homeOf(first)).filePath(QStringLiteral("lab.db"));
                 const test::ProgramRun init = runAs(first, on(path, QStringLiteral("--init-db")));
                 EXPECT_EQ(init.exitCode, 0) << init.err.toStdString();
                 return path;
             },
             second,
             [=, this] {
                 return QStringList{
                     wrong(homeOf(first), ownership(first, first, "0700"), "does not let " + second + " enter it"),
                     QStringLiteral("the folder's group %1 is the primary group of the account %1").arg(first)};
             },
             {},
             Mend::None},
            {"a database of the superuser's group in a folder of the superuser's group",
             [=, this] {
                 setUpSite(superuser, 0755, std::nullopt);
                 EXPECT_TRUE(succeeds(QStringLiteral("chmod 644 %1 %2").arg(quoted(database()), quoted(queue()))));
                 return database();
             },
             second,
             [=, this] {
                 return QStringList{
                     wrong(database(), ownership(superuser, superuser, "0644"), "is not writable by " + second),
                     QStringLiteral("the folder's group root is the superuser's group")};
             },
             {},
             Mend::None},
            {"a database in a folder that every user may write, as /tmp",
             [=, this] {
                 setUpSite(superuser, 01777, std::nullopt);
                 return database();
             },
             second,
             [=, this] {
                 return QStringList{wrong(database(), ownership(superuser, superuser, "0600"),
                                          "is not readable and writable by " + second),
                                    QStringLiteral("the folder's group root is the superuser's group")};
             },
             {},
             Mend::None},
            {"a folder of a group of the system",
             [=, this] {
                 if (!getgrnam("users"))
                     return cannot("This computer has no group users.");
                 setUpSite(QStringLiteral("users"), 0775, std::nullopt);
                 return database();
             },
             second,
             [=, this] {
                 return QStringList{wrong(database(), ownership(superuser, superuser, "0600"),
                                          "is not readable and writable by " + second),
                                    QStringLiteral("the folder's group users is a group of the system")};
             },
             {},
             Mend::None},
            {"a group without a name",
             [=, this] {
                 setUpSite(QString::number(unnamedGroup()), 02770, std::nullopt);
                 return database();
             },
             second,
             [=, this] { return QStringList{QStringLiteral("the folder's group %1 has no name").arg(unnamedGroup())}; },
             {},
             Mend::None},
            {"a folder that holds more than the database, a symbolic link to a file of the superuser's among it",
             [=, this] {
                 setUpSite(lab(), 02770, std::nullopt);
                 EXPECT_TRUE(succeeds(QStringLiteral("echo secret > %1 && chmod 600 %1").arg(quoted(privateFile))));
                 EXPECT_TRUE(QFile::link(privateFile, database() + QStringLiteral(".bak")));
                 return database();
             },
             second,
             [=, this] {
                 return QStringList{wrong(database(), ownership(superuser, lab(), "0600"),
                                          "is not readable and writable by " + second),
                                    QStringLiteral("the folder holds more than the database's files (pelmora.db.bak "
                                                   "among them)")};
             },
             {},
             Mend::None},
            {"a folder whose name holds a line break and a terminal's escape",
             [=, this] {
                 folderName = QStringLiteral("lab\nsite\x1b[8m");
                 setUpSite(lab(), 02770, std::nullopt);
                 return database();
             },
             second,
             [=, this] {
                 return QStringList{root.filePath(QStringLiteral("lab\\nsite\\x1b[8m/pelmora.db (owner root"))};
             },
             {},
             Mend::None},
            {"a member's hard link to another user's notes, which she may write, as the write-ahead log",
             [=, this] {
                 setUpSite();
                 const QString notes = root.filePath(QStringLiteral("notes"));
                 EXPECT_TRUE(succeeds(
                     QStringLiteral("echo notes > %1 && chown %2: %1 && chmod 666 %1").arg(quoted(notes), outsider)));
                 QFile::remove(wal());
                 if (runShell(as(first), QStringLiteral("ln %1 %2").arg(quoted(notes), quoted(wal()))).exitCode != 0)
                     return cannot("The kernel here lets no user link a file of another's (fs.protected_hardlinks).");
                 return database();
             },
             second,
             [=, this] {
                 return QStringList{wrong(wal(), ownership(outsider, outsider, "0666"),
                                          "is a file of 2 names (hard links), not a file of the database's alone")};
             },
             {},
             Mend::None},
            {"a file system whose owners and modes come from its mount's options (exFAT)",
             [=, this] {
                 const QString exfat = image(QStringLiteral("site.exfat"), QStringLiteral("mkfs.exfat"));
                 if (exfat.isEmpty()
                     || !mountAtFolder(QStringLiteral("-t exfat-fuse -o loop,gid=%1,umask=022").arg(lab()), exfat))
                     return cannot("No exFAT file system can be made and mounted here (mkfs.exfat of exfatprogs, "
                                   "exfat-fuse).");
                 const test::ProgramRun init = test::runPelmora(on(database(), QStringLiteral("--init-db")));
                 EXPECT_EQ(init.exitCode, 0) << init.err.toStdString();
                 return database();
             },
             second,
             [=, this] {
                 return QStringList{QStringLiteral("is not writable by ") + second,
                                    QStringLiteral("gives every file the owner, group and mode that the options of its "
                                                   "mount set"),
                                    // The options that set them, which the FUSE driver was given.
                                    QStringLiteral(", mounted with gid=%1,umask=022)")
                                        .arg(getgrnam(lab().toLocal8Bit().constData())->gr_gid)};
             },
             {},
             Mend::None,
             true,
             false,
             {QStringLiteral("user_id")}},
            {"a file system of a loop device set up read-only (losetup -r)",
             [=, this] {
                 const QString ext4 = image(QStringLiteral("site.ext4"), QStringLiteral("mkfs.ext4 -q"));
                 if (ext4.isEmpty() || !mountAtFolder(QStringLiteral("-o loop"), ext4))
                     return cannot("A loop device cannot be mounted here.");
                 setUpSite();
                 EXPECT_TRUE(succeeds(QStringLiteral("umount %1").arg(quoted(folder()))));
                 mounted = false;
                 loopDevice = output({QStringLiteral("losetup"), QStringLiteral("--read-only"),
                                      QStringLiteral("--find"), QStringLiteral("--show"), ext4});
                 EXPECT_TRUE(!loopDevice.isEmpty() && mountAtFolder(QStringLiteral("-o ro"), loopDevice));
                 return database();
             },
             second,
             [=, this] {
                 return QStringList{wrong(database(), ownership(superuser, lab(), "0660"),
                                          "is on a file system mounted read-only at " + folder()),
                                    QStringLiteral("(ext4 of %1, mounted ro,").arg(loopDevice),
                                    QStringLiteral("may not be written, which no command of the program's changes")};
             },
             {},
             Mend::None,
             true,
             false,
             // Each option once, the mount's and its file system's.
             {QStringLiteral("ro,relatime,ro")}},
        };
    }

    // Runs the cases of the table that are chosen; of those, where taken in turn by several suites
    // (turns), the ones of this suite's turn.
    void expectRefusals(const std::function<bool(const Case&)>& chosen, int turn = 0, int turns = 1)
    {
        int taken = 0;
        for (const Case& c : siteCases()) {
            if (chosen(c) && taken++ % turns == turn)
                expectRefusal(c);
            if (HasFatalFailure())
                return;
        }
        if (!skipped.isEmpty())
            GTEST_SKIP() << skipped.toStdString();
    }

    void expectRefusal(const Case& c)
    {
        // Every group that the advice gives a file.
        const QRegularExpression groupGiven(QStringLiteral("chgrp -h (\\S+)"));
        SCOPED_TRACE(c.name);
        const QString opened = c.arrange();
        if (HasFatalFailure())
            return;
        if (opened.isEmpty()) {
            endCase();
            return;
        }
        const auto besideTheDatabase = [this] {
            return QDir(folder()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
        };
        const QStringList before = besideTheDatabase();
        QString refusal;
        // The second run finds what the first left, as every later run would, and says the same.
        for (const test::ProgramRun& refused : {checkAs(c.user, opened), setPasswordAs(c.user, opened)}) {
            EXPECT_EQ(refused.exitCode, 2) << refused.err.toStdString();
            EXPECT_EQ(refused.err.trimmed().count(QLatin1Char('\n')), 0) << refused.err.toStdString();
            for (const QString& said : c.says())
                EXPECT_TRUE(refused.err.contains(said)) << said.toStdString() << "\n" << refused.err.toStdString();
            if (!refusal.isEmpty()) {
                EXPECT_EQ(refused.err.toStdString(), refusal.toStdString());
            }
            refusal = refused.err;
        }
        EXPECT_EQ(besideTheDatabase(), before) << "a refused opening makes no file";
        for (const QString& never : c.unsaid + QStringList{QStringLiteral("usermod"), QStringLiteral("*")})
            EXPECT_FALSE(refusal.contains(never)) << never.toStdString() << "\n" << refusal.toStdString();
        const qsizetype advice = refusal.lastIndexOf(QStringLiteral("run: "));
        EXPECT_EQ(advice >= 0, !c.advised.isEmpty()) << refusal.toStdString();
        if (c.mend == Mend::None) {
            EXPECT_TRUE(refusal.contains(QStringLiteral("the program gives no command, since ")))
                << refusal.toStdString();
            endCase();
            return;
        }
        const QString commands = advice >= 0 ? refusal.mid(advice + 5).trimmed() : QString();
        for (const QString& command : c.advised)
            EXPECT_TRUE(commands.contains(command)) << command.toStdString() << "\n" << commands.toStdString();
        for (const QRegularExpressionMatch& given : groupGiven.globalMatch(commands))
            EXPECT_EQ(given.captured(1).toStdString(), lab().toStdString()) << commands.toStdString();

        if (c.mend == Mend::CommandsAndJoining)
            accounts->joinGroup(c.user);
        const bool byHerself = refusal.contains(QStringLiteral("; run: "));
        expectNoCommandActsThroughASwappedName(commands, byHerself ? as(c.user) : QStringList{});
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

    // Each command of the advice that changes a file or the folder, run as it is pasted after
    // another user put under its name a symbolic link to a file (a folder) of the superuser's alone,
    // or a hard link of that file: the superuser's file and folder stay as they were. A name that
    // no one may replace (an immutable or append-only file or folder, a mount point) stays.
    void expectNoCommandActsThroughASwappedName(const QString& commands, const QStringList& runner)
    {
        const QString rootFile = root.filePath(QStringLiteral("superuser's file"));
        const QString rootFolder = root.filePath(QStringLiteral("superuser's folder"));
        ASSERT_TRUE(succeeds(QStringLiteral("echo secret > %1 && chmod 600 %1 && mkdir -p %2 && chmod 700 %2")
                                 .arg(quoted(rootFile), quoted(rootFolder))));
        const QStringList before{stateOf(rootFile), stateOf(rootFolder)};
        const QRegularExpression changing(
            QStringLiteral("^find -P ('(?:[^']|'\\\\'')*'|\\S+) -maxdepth 0 -type ([fd]) "));
        for (const QString& command : commands.split(QStringLiteral("&&"))) {
            const QRegularExpressionMatch match = changing.match(command.trimmed());
            if (!match.hasMatch())
                continue;
            const QByteArray name = QFile::encodeName(unquoted(match.captured(1)));
            const QByteArray aside = name + ".aside";
            if (::rename(name.constData(), aside.constData()) != 0)
                continue;
            const bool folder = match.captured(2) == QLatin1String("d");
            const QByteArray target = QFile::encodeName(folder ? rootFolder : rootFile);
            for (const bool hardLink : {false, true}) {
                const bool swapped = hardLink ? !folder && link(target.constData(), name.constData()) == 0
                                              : symlink(target.constData(), name.constData()) == 0;
                if (!swapped)
                    continue;
                runShell(runner, command);
                EXPECT_EQ(unlink(name.constData()), 0);
                EXPECT_EQ((QStringList{stateOf(rootFile), stateOf(rootFolder)}), before)
                    << (hardLink ? "a hard link: " : "a symbolic link: ") << command.toStdString();
            }
            ASSERT_EQ(::rename(aside.constData(), name.constData()), 0) << command.toStdString();
        }
    }

    static inline const QString kFolderName = QStringLiteral("lab's site");
    std::unique_ptr<test::SiteAccounts> accounts;
    QString first;
    QString second;
    QString outsider;
    QTemporaryDir root;
    QString folderName = kFolderName;
    std::vector<std::unique_ptr<QProcess>> clients;
    bool mounted = false;
    QString loopDevice;
    std::optional<test::LoopDeviceTurn> loopDeviceTurn;
    QString skipped;
};

// The cases of the table where a mount or an attribute keeps the files from being written, and
// those that the program gives no command for, as suites of their own, which run beside the others.
class SiteUsersWriteProtectionTest : public SiteUsersTest {};
// The cases of the files' owners and modes, run in turn by two suites, each within the time that
// a suite may take on a busy computer.
class SiteUsersInTurnTest : public SiteUsersTest {};
class SiteUsersWithoutCommandsTest : public SiteUsersTest {};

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
// names each file with its owner, group and mode and what is wrong with it, every cause at once.
// Where commands of the database's files alone mend it all (in a folder of the database's own,
// through its ordinary group), the line gives them and who must run them: run so (by her where
// it says "run:", else by an administrator, who also adds her to the group where the line says
// so), they let her work, and another user of the site too while her client runs. Elsewhere it
// gives none, and says why and what an administrator must do. No advice adds a user to a group,
// names files by a pattern, or gives a file a group other than the site's.
TEST_F(SiteUsersTest, ASiteThatAUserMayNotUseIsMendedByTheCommandsOfItsRefusalInOneRound)
{
    expectRefusals([](const Case& c) { return c.mend != Mend::None && !c.writeProtected; }, 0, 2);
}

TEST_F(SiteUsersInTurnTest, ASiteThatAUserMayNotUseIsMendedByTheCommandsOfItsRefusalInOneRound)
{
    expectRefusals([](const Case& c) { return c.mend != Mend::None && !c.writeProtected; }, 1, 2);
}

TEST_F(SiteUsersWriteProtectionTest, ASiteKeptFromWritingIsMendedByTheCommandsOfItsRefusalInOneRound)
{
    expectRefusals([](const Case& c) { return c.mend != Mend::None && c.writeProtected; });
}

TEST_F(SiteUsersWithoutCommandsTest, ASiteWhereCommandsWouldReachMoreThanTheDatabaseOrFailGetsNone)
{
    expectRefusals([](const Case& c) { return c.mend == Mend::None; });
}

} // namespace
