#include "reporting/PdfExport.h"

#include <QFile>
#include <QPdfWriter>

namespace pelmora::reporting {

bool PdfExport::write(const QString& path, const QList<const RenderedReport*>& reports, const PagedOutput::PageDone& pageDone)
{
    bool ok = false;
    {
        QPdfWriter writer(path);
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Pelmora"));
        if (!reports.isEmpty())
            writer.setTitle(reports.first()->name());
        ok = PagedOutput::paint(writer, reports, pageDone);
    }
    if (!ok)
        QFile::remove(path); // never leave half a document behind
    return ok;
}

} // namespace pelmora::reporting
