#pragma once

#include "documents/DocumentFiles.h"
#include "documents/DocumentRights.h"

#include <QStringList>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::documents {

// A document as the window loaded it.
struct LoadedDocument {
    qint64 id = 0;
    QString fileName;
};

struct DocumentChange {
    LoadedDocument document;
    std::optional<qint64> newTypeId; // none: the file keeps its name and type
    QStringList samples;             // the links to write, in order; at least one
};

enum class EditOutcome {
    Done,
    Unsafe,       // the stored name is not a document name of the folders: nothing touched
    Missing,      // the file is not there (CHANGE)
    TargetExists, // CHANGE: a file of the new name lies in the folder already
    PermissionDenied,
    Approved,
    ChangedByOthers, // the document was changed or deleted meanwhile
};

struct EditResult {
    EditOutcome outcome = EditOutcome::Done;
    QString newFileName{};  // CHANGE: the name the file has now
    QString leftoverFile{}; // DELETE: the file that could not be removed after the commit
};

// The only code that touches document files. Files are renamed within their folder and never
// rewritten; every write of the database is one transaction, and a failed transaction puts the
// file back where it was.
class DocumentStore {
public:
    DocumentStore(db::Database& db, DocumentFolders folders, DocumentPlatform platform = DocumentPlatform::standard());

    const DocumentFolders& folders() const { return m_folders; }
    bool folderExists() const;
    DocumentFile locate(const QString& fileName) const;
    bool isOpenElsewhere(const DocumentFile& file) const;
    // Opens a present file in the desktop's reader.
    enum class Opening { Opened, NotFound, NoProgram };
    Opening open(const QString& fileName) const;
    EditRight editRight(const DocumentUser& user, qint64 documentId);

    // Relinks the document to the samples and, with a new type, renames its file to that type.
    // The link method is the active method whose code is the name's first part (none: NULL).
    EditResult change(const DocumentUser& user, const DocumentChange& change);
    // Marks the document deleted with who and when, removes its links and its file (when there).
    EditResult remove(const DocumentUser& user, const LoadedDocument& document);

private:
    std::optional<qint64> activeMethodId(const QString& code);

    db::Database& m_db;
    DocumentFolders m_folders;
    DocumentPlatform m_platform;
};

} // namespace pelmora::documents
