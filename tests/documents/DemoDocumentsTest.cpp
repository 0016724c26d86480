/*
 * Loads the demo data into the test database, writes the demo PDFs it lacks into a temporary
 * folder tree, then finds the file of each live document that has a sample link and checks that it
 * is framed like a PDF.
 */
#include "db/DemoData.h"
#include "db/Query.h"
#include "documents/DemoDocumentFiles.h"
#include "documents/DocumentFiles.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace pelmora;
using namespace pelmora::documents;

namespace {

class DemoDocumentsTest : public test::DbTest {};

TEST_F(DemoDocumentsTest, TheDemoDocumentsAreFiledWithFilesThatOpen)
{
    db::DemoData::load(db());
    QTemporaryDir temp;
    const DocumentFolders folders = DocumentFolders::forSite(QDir(temp.path()).filePath("LIMs_V2"), "pelmora_demo");
    const int written = WriteMissingDemoFiles(db(), folders);
    EXPECT_GE(written, 3);

    db::Query q(db(), "SELECT file_name FROM sdms WHERE status = 'Y' AND id IN (SELECT sdms_id FROM sdms_sample)");
    q.exec();
    int documents = 0;
    while (q.next()) {
        ++documents;
        const DocumentFile file = LocateDocument(folders, q.text(0));
        // Fatal, because without a located file there is no path to open.
        ASSERT_TRUE(file.present()) << q.text(0).toStdString();
        QFile pdf(file.path);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF-1.4") && bytes.trimmed().endsWith("%%EOF"));
    }
    // The temporary tree starts empty, so every live linked document must have needed one new
    // file.
    EXPECT_EQ(documents, written);
    // Written once: a second run finds every file there.
    EXPECT_EQ(WriteMissingDemoFiles(db(), folders), 0);
}

} // namespace
