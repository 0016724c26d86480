#pragma once

#include "documents/DocumentFiles.h"
#include "documents/DocumentRights.h"
#include "support/TestDatabase.h"
#include "support/WorkflowJobs.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

namespace pelmora::documents::test {

// Filed documents on a fresh database with a temporary documents folder: the job 58/00001 with
// the samples 58-00001 to 58-00003 (method M01, analysed by "analyst" of the section CHEM), the
// sub-types 3 and 7, and the chemist "me" of CHEM who files documents.
class DocumentTest : public pelmora::test::DbTest {
protected:
    DocumentTest();

    qint64 addSection(const QString& code);
    qint64 addPerson(const QString& code, const QString& name, const QString& role, qint64 sectionId);
    // An item line of the job, of method M01, by the analyst, in the status.
    qint64 addLine(const QString& sampleNo, const QString& status, qint64 analystId);
    // A live document with its links (method M01) and, unless told otherwise, its file.
    qint64 addDocument(const QString& fileName, const QStringList& samples, qint64 creatorId, bool withFile = true,
                       const QDateTime& filed = QDateTime(QDate(2015, 6, 18), QTime(9, 0)),
                       const QString& detected = QStringLiteral("N"));
    QString pathOf(const QString& fileName) const { return LocateDocument(folders, fileName).path; }
    static void writeFile(const QString& path, const QByteArray& bytes = "%PDF-1.4 test");
    // "status|type_id|file_name|sample_no|links" of a document.
    QString documentRow(qint64 id);
    DocumentUser userOf(qint64 staffId);

    QTemporaryDir temp;
    DocumentFolders folders;
    pelmora::test::WorkflowJobs jobs{db()};
    qint64 jobId = 0;
    qint64 methodId = 0;
    qint64 chem = 0;
    qint64 me = 0;
    qint64 analyst = 0;
};

} // namespace pelmora::documents::test
