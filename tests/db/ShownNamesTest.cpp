#include "db/LosslessText.h"
#include "support/MountNamespace.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using namespace pelmora;

namespace {

// Every character that would act on a terminal, show nothing, look like a blank or turn the text
// around it is shown escaped; the letters, marks and blanks of names in any script stay as they are.
TEST(ShownNames, EveryCharacterThatActsHidesOrLooksLikeAnotherIsShownEscaped)
{
    const struct {
        const char* name;
        QString given;
        QString shown;
    } cases[] = {
        {"a plain path", QStringLiteral("/srv/lab site/pelmora-1.db"), QStringLiteral("/srv/lab site/pelmora-1.db")},
        {"a terminal's escapes", QStringLiteral("x\x1b]0;t\x07\x1b[8m"), QStringLiteral("x\\x1b]0;t\\x07\\x1b[8m")},
        {"a line break, a tab, a DEL", QStringLiteral("a\nb\tc\x7f"), QStringLiteral("a\\nb\\tc\\x7f")},
        {"a control character of the upper half (NEL)", QStringLiteral("a\u0085b"), QStringLiteral("a\\u0085b")},
        {"a bidirectional override and isolate", QStringLiteral("a\u202Etxt\u2066"),
         QStringLiteral("a\\u202etxt\\u2066")},
        {"a line and a paragraph separator", QStringLiteral("a\u2028b\u2029"), QStringLiteral("a\\u2028b\\u2029")},
        {"zero-width characters and a soft hyphen", QStringLiteral("a\u200Bb\u200Dc\uFEFF\u00AD"),
         QStringLiteral("a\\u200bb\\u200dc\\ufeff\\u00ad")},
        {"blanks that are not the space", QStringLiteral("a\u00A0b\u3000c\u2009"),
         QStringLiteral("a\\u00a0b\\u3000c\\u2009")},
        {"characters that show nothing", QStringLiteral("a\u3164b\uFE0F\u2800"),
         QStringLiteral("a\\u3164b\\ufe0f\\u2800")},
        {"a tag, private use, unassigned", QStringLiteral("a\U000E0041\uE000\u0378"),
         QStringLiteral("a\\U000e0041\\ue000\\u0378")},
        {"a lone surrogate", QString(QChar(0xD800)), QStringLiteral("\\ud800")},
        {"accents written decomposed", QStringLiteral("Rene\u0301e Nguye\u0323\u0302n"),
         QStringLiteral("Rene\u0301e Nguye\u0323\u0302n")},
        {"scripts with marks",
         QStringLiteral("\u0939\u093F\u0928\u094D\u0926\u0940 \u0E17\u0E35\u0E48 \u05E9\u05B8\u05C1"),
         QStringLiteral("\u0939\u093F\u0928\u094D\u0926\u0940 \u0E17\u0E35\u0E48 \u05E9\u05B8\u05C1")},
        {"a mark on a slash, a blank or the start", QStringLiteral("/\u0338etc \u0301x"),
         QStringLiteral("/\\u0338etc \\u0301x")},
        {"a fifth mark on a letter", QStringLiteral("e\u0301\u0302\u0303\u0304\u0305"),
         QStringLiteral("e\u0301\u0302\u0303\u0304\\u0305")},
        {"an enclosing mark", QStringLiteral("a\u20DD"), QStringLiteral("a\\u20dd")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(db::escapedName(c.given).toStdString(), c.shown.toStdString());
        EXPECT_EQ(db::escapedName(c.shown).toStdString(), c.shown.toStdString()) << "shown once, shown so again";
        EXPECT_EQ(db::holdsEscapedCharacter(c.given), c.given != c.shown);
        if (c.given.isValidUtf16()) {
            EXPECT_EQ(db::escapedText(c.given.toUtf8()).toStdString(), c.shown.toStdString());
        }
    }
    EXPECT_EQ(db::escapedText(QByteArray("lat\xe9\xc3", 5)), QStringLiteral("lat\\xe9\\xc3"));
}

// Names that a member who may write the database's folder can give a file or a link there: one
// whose escapes would put a command into the clipboard of the administrator's terminal, give its
// window a title and hide what follows; one that would show another name than it is and still be
// pasted as one, its text turned around, broken onto another line, with a blank that the shell
// reads as part of the word.
const QString kTerminalEscapes =
    QStringLiteral("\x1b]52;c;dG91Y2ggL3RtcC9wd25lZA==\x07\x1b]0;pelmora: ready\x07\x1b[8m");
const QString kLookingLikeAnother = QStringLiteral("lab\u202Ebd.exe\u2028\u200Bsite\u00A0x");

// What a case set up: the path that the program is given and what its refusal says, each name as a
// message shows it; the mount namespace to start it in, where it needs a mount of its own; what
// undoes it; why the case cannot be made here, where it cannot.
struct Arranged {
    QString opened;
    QString says;
    std::shared_ptr<const test::MountNamespace> mountNamespace = {};
    std::function<void()> undo = [] {};
    QString whyNot = {};
};

class ShownNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (test::engineUnderTest() != db::Engine::Sqlite)
            GTEST_SKIP() << "only an SQLite database is named by a path";
        ASSERT_TRUE(root.isValid());
        initialised = test::initialisedSqliteDatabase(root.path());
    }

    // A database of the program's at the path.
    void copyDatabase(const QString& path) const { ASSERT_TRUE(QFile::copy(initialised, path)); }

    // A file of another program's, which is no SQLite database.
    static void writeOtherFile(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("notes of another program\n");
    }

    static bool succeeds(const QStringList& command)
    {
        return QProcess::execute(command.constFirst(), command.mid(1)) == 0;
    }

    // The program started in a mount namespace of its own, where the shell's commands (given the
    // paths as $1 and on) have mounted what the case needs first.
    static Arranged inMountOfItsOwn(Arranged arranged, const QString& mounting, const QStringList& paths)
    {
        arranged.mountNamespace = std::make_shared<const test::MountNamespace>(mounting, paths);
        arranged.whyNot = arranged.mountNamespace->whyNot();
        return arranged;
    }

    struct Case {
        const char* name;
        // Sets the case up in the folder, giving a file or folder the name.
        std::function<Arranged(const QDir& folder, const QString& name)> arrange;
        // What the refusal of a plainly named file holds of its command; empty where it gives none.
        QString command = {};
    };

    // Each kind of refusal of an SQLite site, a member's name in the path, the file's or a link's.
    std::vector<Case> cases()
    {
        const auto shown = [](const QString& path) { return db::escapedName(path); };
        return {
            {"a database file that is not there",
             [=](const QDir& folder, const QString& name) {
                 const QString path = folder.filePath(name + QStringLiteral(".db"));
                 return Arranged{path, "database file not found: " + shown(path)};
             }},
            {"an empty database file",
             [=](const QDir& folder, const QString& name) {
                 const QString path = folder.filePath(name + QStringLiteral(".db"));
                 EXPECT_TRUE(QFile(path).open(QIODevice::WriteOnly));
                 return Arranged{path, "the database file " + shown(path) + " is empty"};
             }},
            {"a folder in the database file's place",
             [=](const QDir& folder, const QString& name) {
                 const QString path = folder.filePath(name + QStringLiteral(".db"));
                 EXPECT_TRUE(folder.mkdir(name + QStringLiteral(".db")));
                 return Arranged{path, "not a database file: " + shown(path)};
             }},
            {"a member's link to a file of another program",
             [=](const QDir& folder, const QString& name) {
                 const QString target = folder.filePath(name);
                 writeOtherFile(target);
                 EXPECT_TRUE(QFile::link(target, folder.filePath(QStringLiteral("y.db"))));
                 return Arranged{folder.filePath(QStringLiteral("y.db")), "not an SQLite database: " + shown(target)};
             }},
            {"a side file planted as a link to a file of another program",
             [=, this](const QDir& folder, const QString& name) {
                 const QString target = folder.filePath(name);
                 writeOtherFile(target);
                 copyDatabase(folder.filePath(QStringLiteral("x.db")));
                 EXPECT_TRUE(QFile::link(target, folder.filePath(QStringLiteral("x.db-wal"))));
                 return Arranged{folder.filePath(QStringLiteral("x.db")), "is a symbolic link to " + shown(target)};
             }},
            {"a folder name longer than its file system takes",
             [=](const QDir& folder, const QString& name) {
                 const QString tooLong = name + QString(256, u'a');
                 return Arranged{folder.filePath(tooLong + QStringLiteral("/x.db")),
                                 "the folder name " + shown(tooLong)};
             }},
            {"a database file of two names",
             [=, this](const QDir& folder, const QString& name) {
                 const QString path = folder.filePath(name + QStringLiteral(".db"));
                 copyDatabase(path);
                 EXPECT_EQ(link(QFile::encodeName(path).constData(),
                                QFile::encodeName(folder.filePath(QStringLiteral("second.db"))).constData()),
                           0);
                 return Arranged{path, shown(path) + " has 2 names (hard links)"};
             },
             QStringLiteral("-samefile")},
            {"a database file that its owner may not write",
             [=, this](const QDir& folder, const QString& name) {
                 const QString path = folder.filePath(name + QStringLiteral(".db"));
                 copyDatabase(path);
                 EXPECT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
                 return Arranged{path, shown(path) + " (owner "};
             },
             QStringLiteral("run:")},
            {"an immutable database file",
             [=, this](const QDir& folder, const QString& name) {
                 const QString path = folder.filePath(name + QStringLiteral(".db"));
                 copyDatabase(path);
                 Arranged arranged{path, shown(path) + " ("};
                 arranged.undo = [path] { succeeds({QStringLiteral("chattr"), QStringLiteral("-i"), path}); };
                 if (!succeeds({QStringLiteral("chattr"), QStringLiteral("+i"), path}))
                     arranged.whyNot =
                         QStringLiteral("no file can be made immutable here (chattr +i, the superuser's)");
                 return arranged;
             },
             QStringLiteral("chattr -i")},
            {"a database file under a second name mounted on it",
             [=, this](const QDir& folder, const QString& name) {
                 const QString path = folder.filePath(QStringLiteral("x.db"));
                 copyDatabase(path);
                 writeOtherFile(folder.filePath(name));
                 return inMountOfItsOwn({path, "is mounted at " + shown(folder.filePath(name)) + " too"},
                                        QStringLiteral("mount --bind \"$1\" \"$2\""), {path, folder.filePath(name)});
             },
             QStringLiteral("umount")},
            {"a folder mounted read-only",
             [=, this](const QDir& folder, const QString& name) {
                 EXPECT_TRUE(folder.mkdir(name));
                 const QString path = folder.filePath(name + QStringLiteral("/x.db"));
                 copyDatabase(path);
                 return inMountOfItsOwn(
                     {path, "is on a file system mounted read-only at " + shown(folder.filePath(name))},
                     QStringLiteral("mount --bind -o ro \"$1\" \"$1\""), {folder.filePath(name)});
             },
             QStringLiteral("run:")},
        };
    }

    QTemporaryDir root;
    QString initialised;
};

// Each kind of refusal of an SQLite site whose path holds a name that a member chose shows it
// escaped, in one line that nothing in acts on a terminal, and gives no command that would name
// it: what the command showed would not be what it acts on. A plain name gets the command.
TEST_F(ShownNamesTest, EachRefusalOfAnSqliteSiteShowsAMembersNameEscapedAndGivesNoCommandForIt)
{
    const struct {
        const char* name;
        QString text;
    } names[] = {{"a plain name", QStringLiteral("lab-site")},
                 {"a terminal's escapes", kTerminalEscapes},
                 {"a name that looks like another", kLookingLikeAnother}};
    QStringList skipped;
    int folders = 0;
    for (const Case& c : cases()) {
        for (const auto& name : names) {
            const bool plain = name.text == names[0].text;
            if (plain && c.command.isEmpty())
                continue;
            SCOPED_TRACE(std::string(c.name) + ", " + name.name);
            const QString folder = root.filePath(QString::number(++folders));
            ASSERT_TRUE(QDir().mkdir(folder));
            const Arranged arranged = c.arrange(QDir(folder), name.text);
            if (!arranged.whyNot.isEmpty()) {
                skipped << arranged.whyNot;
                continue;
            }
            const test::ProgramRun refused = test::runPelmoraThrough(
                arranged.mountNamespace ? arranged.mountNamespace->launcher() : QStringList{},
                {QStringLiteral("--db"), QStringLiteral("sqlite:") + arranged.opened, QStringLiteral("--check")});
            arranged.undo();
            EXPECT_EQ(refused.exitCode, 2) << refused.err.toStdString();
            ASSERT_TRUE(refused.err.endsWith(u'\n')) << refused.err.toStdString();
            const QString line = refused.err.chopped(1);
            EXPECT_EQ(line.count(u'\n'), 0) << refused.err.toStdString();
            EXPECT_EQ(db::escapedName(line).toStdString(), line.toStdString()) << "every character seen as it is";
            EXPECT_TRUE(line.contains(arranged.says)) << arranged.says.toStdString() << "\n" << line.toStdString();
            if (!c.command.isEmpty()) {
                EXPECT_EQ(line.contains(c.command), plain) << line.toStdString();
            }
            if (!plain) {
                EXPECT_FALSE(line.contains(QStringLiteral("run:"))) << line.toStdString();
            }
        }
    }
    if (!skipped.isEmpty())
        GTEST_SKIP() << skipped.join(u' ').toStdString();
}

} // namespace
