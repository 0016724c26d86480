/*
 * Writes placeholder PDFs for documents that have a row but no file. A query gives the file names,
 * LocateDocument turns each into a path and a state, and only the state Missing leads to a page
 * built in memory and saved through QSaveFile.
 */
#include "documents/DemoDocumentFiles.h"

#include "db/Query.h"
#include "documents/DocumentFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace pelmora::documents {

namespace {

// A valid PDF of one A4 page that shows the title in one line.
QByteArray onePagePdf(const QString& title)
{
    QByteArray text = title.toLatin1();
    // Backslashes are doubled first, else those put before the parentheses would be doubled too:
    // "a(b" must become "a\(b", not "a\\(b", whose parenthesis would open a nested one.
    text.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
    const QByteArray content = "BT /F1 14 Tf 72 770 Td (" + text + ") Tj ET";
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Offsets count bytes from the start of the file: the header takes 9, so object 1 begins
        // at 9.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // A cross-reference entry must be exactly 20 bytes, hence the padding to ten digits and the
    // space before the line end: 9 becomes "0000000009 00000 n ".
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace

int WriteMissingDemoFiles(db::Database& db, const DocumentFolders& folders)
{
    db::Query q(db, QStringLiteral("SELECT file_name FROM sdms WHERE status = 'Y' ORDER BY id"));
    q.exec();
    int written = 0;
    while (q.next()) {
        const DocumentFile file = LocateDocument(folders, q.text(0));
        if (file.state != FileState::Missing)
            continue;
        QSaveFile out(file.path);
        // The folder comes first, since QSaveFile makes its temporary file there.
        if (!QDir().mkpath(file.folder) || !out.open(QIODevice::WriteOnly)) {
            qWarning("demo document %s not written", qPrintable(file.path));
            continue;
        }
        out.write(onePagePdf(QFileInfo(file.path).completeBaseName()));
        // A failed write also shows here: commit() then returns false and puts nothing under the
        // final name.
        if (out.commit())
            ++written;
        else
            qWarning("demo document %s not written", qPrintable(file.path));
    }
    return written;
}

} // namespace pelmora::documents
