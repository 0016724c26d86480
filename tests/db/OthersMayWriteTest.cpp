// A file that tells the program where to connect or what to run is taken only where no user but
// its owner and root can change it; the refusal's command mends what it names.

#include "db/OthersMayWrite.h"
#include "support/SiteAccounts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using pelmora::db::othersMayWrite;

namespace {

// A file or folder made with exactly the mode given, whatever the umask.
void makeFolder(const QString& path, mode_t mode)
{
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

void makeFile(const QString& path, mode_t mode)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[paths]\n");
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// The file or folder open, for as long as the object lives.
class Opened {
public:
    explicit Opened(const QString& path) : m_descriptor(::open(QFile::encodeName(path).constData(), O_RDONLY)) {}
    ~Opened() { ::close(m_descriptor); }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    int descriptor() const { return m_descriptor; }

private:
    int m_descriptor;
};

// Runs the command that the refusal gives, as the shell reads it; false where it gives none.
bool runMending(const QString& refusal)
{
    const QString marker = QStringLiteral("mends it with: ");
    const qsizetype at = refusal.indexOf(marker);
    if (at < 0)
        return false;
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), refusal.mid(at + marker.size())});
    return shell.waitForFinished() && shell.exitCode() == 0;
}

TEST(OthersMayWriteTest, AFileOrFolderThatOthersMayWriteIsRefusedWithTheChmodThatMendsIt)
{
    QTemporaryDir base; // under /tmp: sticky, root's
    const struct {
        const char* name;
        mode_t fileMode;
        QList<mode_t> folders; // from the outer to the one that holds the file, each named f0, f1, ...
        int lookedInFrom;      // the folder whose files are found by name (within), or -1
        bool openFolder;       // the folder that holds it opened, as a report folder looked in
        bool throughLink;      // opened through a symbolic link beside the outer folder
        QString says;          // empty where it is taken
    } cases[] = {
        {"owner-only in an owner-only folder", 0600, {0700}, -1, false, false, {}},
        {"readable by all in a folder of its owner", 0644, {0755}, -1, false, false, {}},
        {"writable by all", 0666, {0755}, -1, false, false, "may write it (owner "},
        {"writable by its group", 0620, {0755}, -1, false, false, ", mode 0620); "},
        {"in a folder that all may write", 0644, {0777}, -1, false, false, ", mode 0777, not sticky); "},
        {"in a folder that its group may write", 0644, {0755, 0775}, -1, false, false, ", mode 0775, not sticky); "},
        {"in a sticky folder that all may write", 0644, {01777}, -1, false, false, {}},
        {"in a sticky report folder", 0644, {01777}, 0, false, false, ", mode 1777, sticky, but they may add files"},
        {"below a sticky report folder", 0644, {01777, 0755}, 0, false, false, ", mode 1777, sticky, but"},
        {"a sticky folder above the report folder", 0644, {01777, 0755}, 1, false, false, {}},
        {"a report folder that all may write, opened", 0644, {0755, 0777}, 1, true, false, ", mode 0777); "},
        {"a report folder of its owner, opened", 0644, {0755, 0755}, 1, true, false, {}},
        {"through a link, in a folder that all may write", 0644, {0777}, -1, false, true, "mode 0777, not sticky"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString place = base.filePath(QString::fromLatin1(c.name).replace(' ', '-'));
        QString folder = place;
        QString within;
        for (qsizetype i = 0; i < c.folders.size(); ++i) {
            folder += QStringLiteral("/f%1").arg(i);
            makeFolder(folder, c.folders[i]);
            if (i == c.lookedInFrom)
                within = folder;
        }
        makeFile(folder + "/site.ini", c.fileMode);
        QString opened = c.openFolder ? folder : folder + "/site.ini";
        if (c.throughLink) {
            ASSERT_TRUE(QFile::link(opened, place + "/link.ini"));
            opened = place + "/link.ini";
        }
        const Opened file(opened);
        ASSERT_GE(file.descriptor(), 0);
        const QString refusal = othersMayWrite(file.descriptor(), within);
        if (c.says.isEmpty()) {
            EXPECT_EQ(refusal, "");
            continue;
        }
        EXPECT_TRUE(refusal.startsWith("is not taken: ")) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(c.says)) << refusal.toStdString();
        EXPECT_FALSE(refusal.contains('\n'));
        ASSERT_TRUE(runMending(refusal)) << refusal.toStdString();
        EXPECT_EQ(othersMayWrite(file.descriptor(), within), "") << "the command mended it";
    }
}

// The folders of its path belong to root or to the file's owner: a folder of another user is hers
// to change, whatever its mode, and no chmod mends that.
TEST(OthersMayWriteTest, AFolderOfAnotherUserThanTheFilesOwnerAndRootIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only the superuser gives a file or folder to another user";
    pelmora::test::SiteAccounts accounts;
    const QString other = accounts.addUser(QStringLiteral("other"), false);
    if (other.isEmpty())
        GTEST_SKIP() << "another account cannot be made here (groupadd, useradd)";
    const uid_t otherId = ::getpwnam(other.toLocal8Bit().constData())->pw_uid;

    QTemporaryDir base;
    const struct {
        const char* name;
        bool otherOwnsFolder;
        bool otherOwnsFile;
        QString says;
    } cases[] = {
        {"a file in a folder of another user", true, false, "belongs to " + other + ", who may put another file"},
        {"another user's file in her own folder", true, true, {}},
        {"another user's file in a folder of root", false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = base.filePath(QString::fromLatin1(c.name).replace(' ', '-'));
        makeFolder(folder, 0755);
        makeFile(folder + "/site.ini", 0644);
        if (c.otherOwnsFolder) {
            ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), otherId, gid_t(-1)), 0);
        }
        if (c.otherOwnsFile) {
            ASSERT_EQ(::chown(QFile::encodeName(folder + "/site.ini").constData(), otherId, gid_t(-1)), 0);
        }
        const Opened file(folder + "/site.ini");
        const QString refusal = othersMayWrite(file.descriptor());
        EXPECT_EQ(refusal.isEmpty(), c.says.isEmpty()) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(c.says)) << refusal.toStdString();
        EXPECT_FALSE(refusal.contains("chmod")) << refusal.toStdString();
    }
}

} // namespace
