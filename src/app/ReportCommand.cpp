#include "ReportCommand.h"

#include "reporting/ConditionText.h"
#include "reporting/PdfExport.h"
#include "reporting/ReportApplication.h"
#include "reporting/ReportError.h"

#include <QFile>
#include <cstdio>

using namespace pelmora::reporting;

namespace {

bool writeText(const QString& path, const QString& text)
{
    if (path == QLatin1String("-")) {
        std::fputs(text.toUtf8().constData(), stdout);
        return true;
    }
    // Written data may wait in the buffer: only a flush that succeeds means the text arrived.
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

int ReportCommand::run(pelmora::db::Database& db, const QString& reportFolder, const ReportRequest& request, QString* error)
{
    Condition selection;
    for (const QString& text : request.conditions) {
        const auto condition = ConditionText::parse(text, error);
        if (!condition)
            return 2;
        selection = selection && *condition;
    }
    try {
        const ReportApplication application(db, reportFolder);
        const auto document = application.open(request.reportName);
        document->setSelection(selection);
        for (const QString& field : request.fields) {
            const qsizetype equals = field.indexOf(QLatin1Char('='));
            if (equals <= 0) {
                *error = QStringLiteral("--field takes name=value: %1").arg(field);
                return 2;
            }
            document->setFormula(field.left(equals), field.mid(equals + 1));
        }
        const RenderedReport rendered = document->render();
        if (!request.pdfPath.isEmpty() && !PdfExport::write(request.pdfPath, rendered)) {
            *error = QStringLiteral("cannot write %1").arg(request.pdfPath);
            return 2;
        }
        if (!request.textPath.isEmpty() && !writeText(request.textPath, rendered.text())) {
            *error = QStringLiteral("cannot write %1").arg(request.textPath);
            return 2;
        }
    } catch (const ReportError& e) {
        *error = e.text();
        return 2;
    }
    return 0;
}
