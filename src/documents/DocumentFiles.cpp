/*
 * Maps a document's file name to its place on disk. DocumentFolders::forSite derives the folders
 * from the setting, DocumentName::parse reads the date out of the name, and LocateDocument picks
 * the old folder or a month folder by that date and checks what stands there. A file counts as
 * present only if its resolved path lies inside one of the two folder trees.
 */
#include "documents/DocumentFiles.h"

#include "db/SiteSettings.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace pelmora::documents {

namespace {

const QDate kMonthFoldersFrom(2015, 6, 18);

bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')
               || c.category() == QChar::Other_Control;
    });
}

// The path must be canonical already. The added slash keeps "/data/SDMS_Demo/x.pdf" from counting
// as inside "/data/SDMS"; a folder that does not exist holds nothing.
bool isInside(const QString& path, const QString& folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    return !root.isEmpty() && path.startsWith(root + QLatin1Char('/'));
}

bool isOpenExclusively(const QString& path)
{
#ifdef Q_OS_WIN
    // Share mode 0 makes the opening fail while another handle to the file is open; other
    // failures, such as a missing file, count as not open.
    const HANDLE file = CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()), GENERIC_READ, 0,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(file);
    return false;
#else
    Q_UNUSED(path);
    return false; // no portable test
#endif
}

} // namespace

std::optional<DocumentName> DocumentName::parse(const QString& fileName)
{
    if (!isPlainFileName(fileName) || !fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return std::nullopt;
    const QString base = fileName.chopped(4);
    const QStringList parts = base.split(QLatin1Char('_'));
    if (parts.size() < 4 || parts[0].isEmpty() || parts[1].isEmpty() || parts[2].isEmpty())
        return std::nullopt;
    // The date is the first eight characters after the last underscore, so text may follow it, as
    // in "18062015-2".
    const QDate date = QDate::fromString(parts.last().left(8), QStringLiteral("ddMMyyyy"));
    if (!date.isValid() || parts.last().left(8).size() != 8)
        return std::nullopt;
    DocumentName name;
    name.methodCode = parts[0];
    name.typePart = parts[1];
    name.thirdPart = parts[2];
    // The three parts and their underscores: in "AB_01_X_18062015.pdf" 2 + 2 + 1 + 3 = 8. The
    // search for the dot starts there, so dots in earlier parts do not matter, and further
    // underscores stay in the fourth part.
    const qsizetype fourthStart = parts[0].size() + parts[1].size() + parts[2].size() + 3;
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'), fourthStart);
    name.fourthPart = fileName.mid(fourthStart, dot - fourthStart);
    name.date = date;
    return name;
}

QString DocumentName::withType(qint64 typeId) const
{
    // The type is padded to two digits, 7 to "07", while 123 stays whole. One arg() call fills all
    // four places at once, so a "%1" inside a part is left as it is.
    return QStringLiteral("%1_%2_%3_%4.pdf")
        .arg(methodCode, QStringLiteral("%1").arg(typeId, 2, 10, QLatin1Char('0')), thirdPart, fourthPart);
}

QString DocumentFolders::dataFolder()
{
    return QFileInfo(db::SiteSettings::defaultSqlitePath()).absolutePath();
}

DocumentFolders DocumentFolders::forSite(const QString& setting, const QString& databaseName, const QDate& today)
{
    DocumentFolders folders;
    // An absolute setting stays as it is; a relative one starts at the data folder.
    folders.documents = QDir::cleanPath(QDir(dataFolder()).absoluteFilePath(setting));
    const QString oldName =
        databaseName == QLatin1String("pelmora") ? QStringLiteral("SDMS") : QStringLiteral("SDMS_Demo");
    folders.old = QDir::cleanPath(QFileInfo(folders.documents).dir().absoluteFilePath(oldName));
    folders.monthRoot = today < kMonthFoldersFrom ? folders.old : folders.documents;
    return folders;
}

DocumentPlatform DocumentPlatform::standard()
{
    return {.openFile = [](const QString&) { return false; }, .isFileOpen = isOpenExclusively};
}

DocumentFile LocateDocument(const DocumentFolders& folders, const QString& fileName)
{
    DocumentFile file;
    file.name = DocumentName::parse(fileName);
    if (!file.name)
        return file;
    // A name dated 17062015 leads to the old folder, one dated 18062015 to "201506" under
    // monthRoot.
    file.folder = file.name->date < kMonthFoldersFrom
                      ? folders.old
                      : QDir(folders.monthRoot).filePath(file.name->date.toString(QStringLiteral("yyyyMM")));
    const QString path = QDir(file.folder).filePath(fileName);
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one; without the second test that would
    // count as Missing, and WriteMissingDemoFiles would write at its path.
    if (!info.exists() && !info.isSymLink()) {
        file.state = FileState::Missing;
        file.path = path;
        return file;
    }
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !info.isFile()
        || !(isInside(canonical, folders.documents) || isInside(canonical, folders.old)))
        return file; // a link that leads out, or a dangling one: never touched
    file.state = FileState::Present;
    file.path = path;
    return file;
}

} // namespace pelmora::documents
