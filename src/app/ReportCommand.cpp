#include "ReportCommand.h"

#include "reporting/ConditionText.h"
#include "reporting/OutputFile.h"
#include "reporting/PdfExport.h"
#include "reporting/ReportApplication.h"
#include "reporting/ReportError.h"

#include <cstdio>

using namespace pelmora::reporting;

namespace {

bool writeText(const QString& path, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (path == QLatin1String("-")) {
        // A full or closed standard output fails at the latest when it is flushed.
        return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) && std::fflush(stdout) == 0;
    }
    return OutputFile::write(path, bytes);
}

} // namespace

int ReportCommand::run(pelmora::db::Database& db, const QStringList& reportFolders, const ReportRequest& request, QString* error)
{
    try {
        const ReportApplication application(db, reportFolders);
        const auto document = application.open(request.reportName);
        // Each value is read as the type of its column in the report's source.
        const RecordSource& source = document->source();
        const auto columnType = [&source](const QString& field) { return source.columnType(field); };
        Condition selection;
        for (const QString& text : request.conditions) {
            const auto condition = ConditionText::parse(text, error, columnType);
            if (!condition)
                return 2;
            selection = selection && *condition;
        }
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
