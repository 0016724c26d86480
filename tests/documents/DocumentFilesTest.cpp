/*
 * Checks how a stored file name becomes a place on disk, using a temporary folder and no database.
 * The date in the name picks a month folder or the old folder, whose own name depends on the
 * database. Names of another shape, and links leading out of the documents folder, get no path at
 * all.
 */
#include "documents/DocumentFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelmora::documents;

namespace {

struct Located {
    QString fileName;
    QString folder; // relative to the parent of the documents folder; empty: unsafe
};

class DocumentFilesTest : public ::testing::Test {
protected:
    // The fixed default day keeps the results independent of the day of the run; a test passes an
    // earlier one to stand before the month folders.
    DocumentFolders foldersFor(const QString& databaseName, const QDate& today = QDate(2026, 12, 1))
    {
        return DocumentFolders::forSite(QDir(temp.path()).filePath(QStringLiteral("LIMs_V2")), databaseName, today);
    }
    QString relative(const QString& path) const { return QDir(temp.path()).relativeFilePath(path); }

    QTemporaryDir temp;
};

TEST_F(DocumentFilesTest, TheDateInTheNameChoosesTheFolder)
{
    // Dates read day, month, year: 17062015 still lies in the old folder, 18062015 one day later
    // in 201506. 01122026 gives 202612, even with a letter behind the date, and the part before
    // the date may itself hold an underscore.
    const Located cases[] = {
        {"M01_03_A_17062015.pdf", "SDMS"},
        {"M01_03_A_18062015.pdf", "LIMs_V2/201506"},
        {"M01_03_A_01122026x.pdf", "LIMs_V2/202612"},
        {"M01_03_A_B_05012020.pdf", "LIMs_V2/202001"},
    };
    const DocumentFolders folders = foldersFor(QStringLiteral("pelmora"));
    for (const Located& c : cases) {
        const DocumentFile file = LocateDocument(folders, c.fileName);
        // No file is created here, so Missing means the name was accepted and its folder worked
        // out.
        EXPECT_EQ(file.state, FileState::Missing) << c.fileName.toStdString();
        EXPECT_EQ(relative(file.folder), c.folder) << c.fileName.toStdString();
    }
    EXPECT_EQ(
        relative(
            LocateDocument(foldersFor(QStringLiteral("pelmora_demo")), QStringLiteral("M01_03_A_17062015.pdf")).folder),
        QStringLiteral("SDMS_Demo"));
    // Before the month folders existed every document lay in the old folder.
    EXPECT_EQ(relative(LocateDocument(foldersFor(QStringLiteral("pelmora"), QDate(2015, 6, 17)),
                                      QStringLiteral("M01_03_A_18062015.pdf"))
                           .folder),
              QStringLiteral("SDMS/201506"));
}

TEST_F(DocumentFilesTest, ARelativeDocumentsFolderLiesInTheDataFolder)
{
    const DocumentFolders folders = DocumentFolders::forSite(QStringLiteral("docs"), QStringLiteral("pelmora"));
    EXPECT_EQ(folders.documents, QDir::cleanPath(QDir(DocumentFolders::dataFolder()).filePath(QStringLiteral("docs"))));
    EXPECT_EQ(folders.old, QDir::cleanPath(QDir(DocumentFolders::dataFolder()).filePath(QStringLiteral("SDMS"))));
}

TEST_F(DocumentFilesTest, NamesThatAreNotPlainDocumentNamesAreNeverLocated)
{
    const DocumentFolders folders = foldersFor(QStringLiteral("pelmora"));
    QDir().mkpath(folders.documents + QStringLiteral("/201506"));
    const QString outside = QDir(temp.path()).filePath(QStringLiteral("secret.pdf"));
    QFile(outside).open(QIODevice::WriteOnly);
    // The link's name is well formed and its target exists; it is refused for pointing out of the
    // documents folder.
    QFile::link(outside, folders.documents + QStringLiteral("/201506/M01_03_link_18062015.pdf"));
    // Besides separators and a drive prefix, the list has 31 February, a name with one part too
    // few, a two-digit year, a wrong extension and a tab.
    for (const char* name : {"../a_01_b_18062015.pdf", "a/b_01_c_18062015.pdf", "a\\b_01_c_18062015.pdf",
                             "C:a_01_b_18062015.pdf", "a_01_b_31022015.pdf", "a_01_18062015.pdf", "a_01_b_180615.pdf",
                             "a_01_b_18062015.txt", "..", "a_01_b\t_18062015.pdf", "", "M01_03_link_18062015.pdf"}) {
        const DocumentFile file = LocateDocument(folders, QString::fromLatin1(name));
        EXPECT_EQ(file.state, FileState::Unsafe) << name;
        EXPECT_TRUE(file.path.isEmpty()) << name;
    }
}

TEST_F(DocumentFilesTest, ANewTypeKeepsTheOtherParts)
{
    const auto name = DocumentName::parse(QStringLiteral("M01_03_A_18062015.pdf"));
    ASSERT_TRUE(name);
    // The second part is the type, written with at least two digits: 7 becomes 07, and a stored 3
    // gives way to 12.
    EXPECT_EQ(name->withType(7), QStringLiteral("M01_07_A_18062015.pdf"));
    EXPECT_EQ(DocumentName::parse(QStringLiteral("M01_3_A_B_18062015.pdf"))->withType(12),
              QStringLiteral("M01_12_A_B_18062015.pdf"));
}

} // namespace
