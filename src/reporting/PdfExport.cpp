/*
 * Paints the reports through a QPdfWriter into an OutputFile, which once open is committed only if
 * painting succeeds and beforePlacing does not refuse, and is cancelled otherwise.
 */
#include "reporting/PdfExport.h"

#include "reporting/OutputFile.h"

#include <QPdfWriter>

namespace pelmora::reporting {

bool PdfExport::write(const QString& path, const QList<const RenderedReport*>& reports,
                      const PagedOutput::PageDone& pageDone, const BeforePlacing& beforePlacing)
{
    OutputFile file(path);
    if (!file.open())
        return false;
    bool painted = false;
    {
        // This block ends the writer's life before the file it writes to is committed or
        // cancelled.
        QPdfWriter writer(&file.device());
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Pelmora"));
        if (!reports.isEmpty())
            writer.setTitle(reports.first()->name());
        painted = PagedOutput::paint(writer, reports, pageDone);
    }
    if (!painted || (beforePlacing && !beforePlacing())) {
        file.cancel();
        return false;
    }
    return file.commit();
}

} // namespace pelmora::reporting
