/*
 * Drives the PDF and text writers into a file system without room and checks that they report
 * failure. Two rendered reports, one short and one long, are made once and shared by the cases.
 * Each case then puts an old file in place, fills the disk, tries to write over that file and
 * looks at what is left in the folder.
 */
#include "ReportFixture.h"

#include "reporting/OutputFile.h"
#include "reporting/PdfExport.h"
#include "support/FullFileSystem.h"

#include <QDir>
#include <QFile>

using namespace pelmora::reporting;

namespace pelmora::test {

class OutputFileTest : public ReportFixture {};

// Output into a full file system is no success, and the file it would replace stays as it was:
// a PDF small enough to wait in the writer's buffer until the end, a long PDF, and a long text.
TEST_F(OutputFileTest, AFullFileSystemFailsTheOutputAndKeepsTheOldFile)
{
    addRows(600);
    writeTemplate(QStringLiteral("listing.html"),
                  QStringLiteral("<!--report\nsource: view_rep_sample\nsort: id\n-->\n"
                                 "<!--row-->\n<tr><td>{{sample_no}}</td><td>{{customer}}</td></tr>\n"));
    auto report = open(QStringLiteral("listing.rpt"));
    const RenderedReport all = report->render();
    // The selection applies to the next render(); the pages already held in `all` stay as they
    // were, which the page count below relies on.
    report->setSelection(Selection::field("id").eq(1));
    const RenderedReport one = report->render();
    ASSERT_GT(all.pageCount(), 10);

    struct Case {
        const char* name;
        std::function<bool(const QString&)> write;
    };
    const QList<Case> cases = {
        {"short PDF", [&](const QString& path) { return PdfExport::write(path, one); }},
        {"long PDF", [&](const QString& path) { return PdfExport::write(path, all); }},
        {"long text", [&](const QString& path) { return OutputFile::write(path, all.text().toUtf8()); }},
    };
    const QByteArray old(153, 'k');
    for (const Case& c : cases) {
        // The local name hides the fixture's folder even within its own initializer, hence this->.
        // A folder per case keeps one full disk from affecting the next.
        const QString folder =
            QDir(this->folder.path())
                .filePath(QStringLiteral("full-%1").arg(QString::fromLatin1(c.name).replace(' ', '-')));
        const FullFileSystem disk(folder);
        const QString path = QDir(folder).filePath(QStringLiteral("OLD.pdf"));
        QFile existing(path);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write(old);
        // Closing flushes the old bytes to disk; this has to come before fill(), while there is
        // still room for them.
        existing.close();
        disk.fill();
        {
            // The limit covers the write alone and ends with this block, before the old file is
            // read back.
            const FileSizeLimit limit(disk);
            EXPECT_FALSE(c.write(path)) << c.name << (disk.mounted() ? " (tmpfs)" : " (file-size limit)");
        }
        ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
        EXPECT_EQ(existing.readAll(), old) << c.name;
        existing.close();
        // Hidden files are listed too, so that a temporary file with a leading dot would be
        // noticed.
        QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        files.removeAll(QStringLiteral("filler"));
        EXPECT_EQ(files, QStringList{QStringLiteral("OLD.pdf")}) << c.name << ": nothing is left aside";
    }
}

} // namespace pelmora::test
