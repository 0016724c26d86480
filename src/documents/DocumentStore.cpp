/*
 * Changes and deletes filed documents so that file and database row move together. Both edits
 * locate the file from its stored name, rename it first, then check the right and write inside one
 * transaction; a refusal, a lost race or an exception renames the file back. A deletion parks the
 * file under a temporary name and erases it only after the commit, since an erased file could not
 * be put back.
 */
#include "documents/DocumentStore.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <stdexcept>

namespace pelmora::documents {

namespace {

// QFile::rename does not overwrite, so a file that has appeared under the target name in the
// meantime also ends here, with both files intact.
void renameOrThrow(const QString& from, const QString& to)
{
    if (!QFile::rename(from, to))
        throw std::runtime_error(
            QStringLiteral("The file %1 could not be renamed to %2").arg(from, QFileInfo(to).fileName()).toStdString());
}

// Puts a renamed file back; used while a failure is on its way up, so it never throws.
void renameBack(const QString& from, const QString& to)
{
    if (!QFile::rename(from, to))
        qWarning("the file %s could not be renamed back to %s", qPrintable(from), qPrintable(to));
}

// A free name beside the file under which it waits for the deletion to commit.
QString asideName(const DocumentFile& file)
{
    const QDir folder(file.folder);
    for (;;) {
        const QString candidate =
            folder.filePath(QStringLiteral(".%1.deleting-%2")
                                .arg(QFileInfo(file.path).fileName())
                                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

// Meant for refused rights; Allowed would also come out as PermissionDenied, so callers test for
// it first.
EditOutcome outcomeOf(EditRight right)
{
    return right == EditRight::Approved ? EditOutcome::Approved : EditOutcome::PermissionDenied;
}

} // namespace

DocumentStore::DocumentStore(db::Database& db, DocumentFolders folders, DocumentPlatform platform)
    : m_db(db), m_folders(std::move(folders)), m_platform(std::move(platform))
{
}

bool DocumentStore::folderExists() const
{
    return QFileInfo(m_folders.documents).isDir();
}

DocumentFile DocumentStore::locate(const QString& fileName) const
{
    return LocateDocument(m_folders, fileName);
}

// A platform without an open test counts as "not open", as does a file that is not there.
bool DocumentStore::isOpenElsewhere(const DocumentFile& file) const
{
    return file.present() && m_platform.isFileOpen && m_platform.isFileOpen(file.path);
}

// An unsafe name is reported as NotFound too. NoProgram covers both a missing openFile function
// and one that returned false.
DocumentStore::Opening DocumentStore::open(const QString& fileName) const
{
    const DocumentFile file = locate(fileName);
    if (!file.present())
        return Opening::NotFound;
    return m_platform.openFile && m_platform.openFile(file.path) ? Opening::Opened : Opening::NoProgram;
}

// A check ahead of an edit; change and remove check again inside their own transaction, because
// the answer may be different by then.
EditRight DocumentStore::editRight(const DocumentUser& user, qint64 documentId)
{
    return DocumentRights(m_db).check(user, documentId);
}

std::optional<qint64> DocumentStore::activeMethodId(const QString& code)
{
    db::Query q(m_db, QStringLiteral("SELECT id FROM method WHERE active = 'A' AND code = :code ORDER BY id"));
    const std::optional<QVariant> id = q.bind(":code", code).scalar();
    return id ? std::optional<qint64>(id->toLongLong()) : std::nullopt;
}

EditResult DocumentStore::change(const DocumentUser& user, const DocumentChange& change)
{
    const DocumentFile file = locate(change.document.fileName);
    if (file.state != FileState::Present)
        return {file.state == FileState::Unsafe ? EditOutcome::Unsafe : EditOutcome::Missing};
    EditResult result{EditOutcome::Done, change.document.fileName};
    if (change.newTypeId) {
        result.newFileName = file.name->withType(*change.newTypeId);
        const DocumentFile target = locate(result.newFileName);
        // The new path is built in the old file's folder, so a target that resolves to another
        // folder is refused.
        if (target.state == FileState::Unsafe || target.folder != file.folder)
            return {EditOutcome::Unsafe};
        // Choosing the type the document already has gives the same name, and the target found is
        // then the document's own file, not an obstacle.
        if (result.newFileName != change.document.fileName && target.state != FileState::Missing)
            return {EditOutcome::TargetExists};
    }
    const QString newPath = QDir(file.folder).filePath(result.newFileName);
    const bool renamed = newPath != file.path;
    // Renaming before the transaction means that a failed rename throws with nothing written. From
    // here on, every way out except success must put the file back.
    if (renamed)
        renameOrThrow(file.path, newPath);
    try {
        db::Transaction transaction(m_db);
        if (const EditRight right = DocumentRights(m_db).check(user, change.document.id); right != EditRight::Allowed) {
            transaction.rollback();
            if (renamed)
                renameBack(newPath, file.path);
            return {outcomeOf(right)};
        }
        // The old name and status 'Y' in the WHERE detect a document renamed or deleted since it
        // was loaded: no row matches then. With no new type, COALESCE keeps the stored one. The
        // samples are stored as one text, such as "24-00001/24-00002".
        db::Query update(
            m_db, QStringLiteral(
                      "UPDATE sdms SET type_id = COALESCE(:type, type_id), file_name = :new_name, sample_no = :samples"
                      " WHERE id = :id AND status = 'Y' AND file_name = :old_name"));
        update.bind(":type", change.newTypeId)
            .bind(":new_name", result.newFileName)
            .bind(":samples", change.samples.join(QLatin1Char('/')))
            .bind(":id", change.document.id)
            .bind(":old_name", change.document.fileName)
            .exec();
        if (update.rowsAffected() == 0) {
            transaction.rollback();
            if (renamed)
                renameBack(newPath, file.path);
            return {EditOutcome::ChangedByOthers};
        }
        // The links are replaced as a whole, after the update has shown that the document is still
        // the one loaded.
        db::execute(m_db, QStringLiteral("DELETE FROM sdms_sample WHERE sdms_id = :id"),
                    {{QStringLiteral(":id"), change.document.id}});
        db::Query insert(
            m_db,
            QStringLiteral(
                "INSERT INTO sdms_sample (sdms_id, sample_no, method_id, status) VALUES (:id, :sample, :method, 'A')"));
        // Document and method are the same for all rows, so the batch supplies just the sample. If
        // the method is NULL, the link matches no line in DocumentRights, as NULL equals nothing
        // in SQL.
        insert.bind(":id", change.document.id).bind(":method", activeMethodId(file.name->methodCode));
        QList<db::Query::Values> rows;
        for (const QString& sample : change.samples)
            rows.append({{QStringLiteral(":sample"), sample}});
        insert.execBatch(rows);
        transaction.commit();
    } catch (...) {
        if (renamed)
            renameBack(newPath, file.path);
        throw;
    }
    return result;
}

EditResult DocumentStore::remove(const DocumentUser& user, const LoadedDocument& document)
{
    const DocumentFile file = locate(document.fileName);
    // Unlike in change, a missing file is no obstacle: the row is still marked deleted, and the
    // empty aside name makes the file steps below do nothing.
    if (file.state == FileState::Unsafe)
        return {EditOutcome::Unsafe};
    const QString aside = file.present() ? asideName(file) : QString();
    if (file.present())
        renameOrThrow(file.path, aside);
    const auto putBack = [&] {
        if (!aside.isEmpty())
            renameBack(aside, file.path);
    };
    try {
        db::Transaction transaction(m_db);
        if (const EditRight right = DocumentRights(m_db).check(user, document.id); right != EditRight::Allowed) {
            transaction.rollback();
            putBack();
            return {outcomeOf(right)};
        }
        // Status 'Y' in the WHERE lets one deletion win; a second one finds no row and reports
        // ChangedByOthers. The time is an SQL expression of the dialect, so it goes into the
        // statement text and cannot be bound as a value.
        db::Query update(
            m_db,
            QStringLiteral(
                "UPDATE sdms SET status = 'N', delete_staff = :me, delete_date = %1 WHERE id = :id AND status = 'Y'")
                .arg(m_db.dialect().nowExpression()));
        update.bind(":me", user.staffId).bind(":id", document.id).exec();
        if (update.rowsAffected() == 0) {
            transaction.rollback();
            putBack();
            return {EditOutcome::ChangedByOthers};
        }
        db::execute(m_db, QStringLiteral("DELETE FROM sdms_sample WHERE sdms_id = :id"),
                    {{QStringLiteral(":id"), document.id}});
        transaction.commit();
    } catch (...) {
        putBack();
        throw;
    }
    EditResult result;
    // The deletion is committed by now, so a file that cannot be erased does not turn it into a
    // failure; its temporary path goes back to the caller.
    if (!aside.isEmpty()) {
        // Windows refuses to delete a read-only file, so write permission is added first.
        QFile::setPermissions(aside, QFile::permissions(aside) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
        if (!QFile::remove(aside))
            result.leftoverFile = aside;
    }
    return result;
}

} // namespace pelmora::documents
