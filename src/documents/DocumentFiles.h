#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace pelmora::documents {

// The parts of a filed document's name: method code, sub-type, a third part, and a fourth part
// that begins with the document's date (ddmmyyyy), joined by "_" and ending ".pdf". Only a plain
// file name reads: no folder separator, drive colon or control character.
struct DocumentName {
    QString methodCode;
    QString typePart;
    QString thirdPart;
    QString fourthPart; // up to the first "." after the third "_"
    QDate date;         // the 8 characters after the last "_"

    static std::optional<DocumentName> parse(const QString& fileName);
    // The name of the same document under another sub-type id ("00").
    QString withType(qint64 typeId) const;
};

// Where the documents lie: month folders yyyymm in the documents folder, and documents dated
// before 18-06-2015 in the old folder beside it ("SDMS", or "SDMS_Demo" on a demo database).
struct DocumentFolders {
    QString documents; // absolute
    QString old;       // absolute
    QString monthRoot; // the documents folder, or the old folder while the client's clock is before 18-06-2015

    // setting: the documents folder of the site settings; a relative one is taken against the
    // program's data folder.
    static DocumentFolders forSite(const QString& setting, const QString& databaseName,
                                   const QDate& today = QDate::currentDate());
    static QString dataFolder();
};

enum class FileState {
    Unsafe, // the stored name is not a plain document name, or its path leads out of the folders
    Missing,
    Present,
};

struct DocumentFile {
    FileState state = FileState::Unsafe;
    QString path;   // empty when unsafe
    QString folder; // the folder the file lies in (also when missing)
    std::optional<DocumentName> name;

    bool present() const { return state == FileState::Present; }
};

// What the desktop does with a file: open it in the PDF reader (false when no program took it),
// and tell whether another program holds it open. Replaceable in tests.
struct DocumentPlatform {
    std::function<bool(const QString& path)> openFile;
    std::function<bool(const QString& path)> isFileOpen;

    // No program opens a file here (the forms give the desktop's reader); the open test is the
    // exclusive-open test on Windows and false elsewhere.
    static DocumentPlatform standard();
};

// The file of a stored name: folder from the date in the name, path checked to stay inside the
// documents or the old folder (links included).
DocumentFile LocateDocument(const DocumentFolders& folders, const QString& fileName);

} // namespace pelmora::documents
