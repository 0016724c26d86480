#include "reporting/PdfExport.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace pelmora::reporting {

bool PdfExport::write(const QString& path, const QList<const RenderedReport*>& reports, const PagedOutput::PageDone& pageDone)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Pelmora"));
        if (!reports.isEmpty())
            writer.setTitle(reports.first()->name());
        painted = PagedOutput::paint(writer, reports, pageDone);
    }
    if (!painted) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace pelmora::reporting
