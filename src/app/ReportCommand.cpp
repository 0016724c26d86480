/*
 * Prints one report without a window: it opens the report, narrows its records by the conditions,
 * fills its formula fields, renders it once and writes that result as PDF, text or both. Bad
 * input, a failed write, a ReportError or a DbError ends the run with 2 and a message in error;
 * success returns 0. Nothing is written until the rendering has succeeded.
 */
#include "ReportCommand.h"

#include "db/DbError.h"
#include "db/LosslessText.h"
#include "reporting/ConditionText.h"
#include "reporting/OutputFile.h"
#include "reporting/PdfExport.h"
#include "reporting/ReportApplication.h"
#include "reporting/ReportError.h"

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace pelmora::reporting;

namespace {

// Writes the text as UTF-8, to standard output where the path is "-" and otherwise to the named
// file; false means that not everything could be written.
bool writeText(const QString& path, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (path == QLatin1String("-")) {
        // A full or closed standard output fails at the latest when it is flushed.
        return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size())
               && std::fflush(stdout) == 0;
    }
    return OutputFile::write(path, bytes);
}

// The fields given as name=value; nothing, with the error, when one is not.
std::optional<FormulaValues> givenFields(const QStringList& fields, QString* error)
{
    FormulaValues given;
    for (const QString& field : fields) {
        const qsizetype equals = field.indexOf(QLatin1Char('='));
        // Refuses both a missing sign (-1) and an empty name (0). Only the first sign splits, so
        // "note=a=b" gives the field note the value "a=b", and "note=" gives it an empty one.
        if (equals <= 0) {
            *error = QStringLiteral("--field takes name=value: %1").arg(pelmora::db::escapedName(field));
            return std::nullopt;
        }
        given.append({field.left(equals), field.mid(equals + 1)});
    }
    return given;
}

// The fields that only a window fills and that were not given.
QStringList missingFields(const ReportFigures& figures, const FormulaValues& given)
{
    QStringList missing;
    for (const QString& name : figures.givenOnly) {
        // Names must match exactly, including case; a field given with an empty value counts as
        // given.
        if (std::ranges::none_of(given, [&name](const auto& field) { return field.first == name; }))
            missing << name;
    }
    return missing;
}

} // namespace

int ReportCommand::run(pelmora::db::Database& db, const QStringList& reportFolders, const QList<ReportFigures>& figures,
                       const ReportRequest& request, QString* error)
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
            // Conditions add up: a record must meet them all.
            selection = selection && *condition;
        }
        // Set before compute is called below, so that the document it receives already carries the
        // selection.
        document->setSelection(selection);
        const std::optional<FormulaValues> given = givenFields(request.fields, error);
        if (!given)
            return 2;
        // A report without an entry skips this block and takes only the fields given.
        if (const ReportFigures* known = FindReportFigures(figures, request.reportName)) {
            if (const QStringList missing = missingFields(*known, *given); !missing.isEmpty()) {
                *error = QStringLiteral("Report %1: only the window fills %2; give %3 with --field")
                             .arg(pelmora::db::escapedName(document->name()), missing.join(QStringLiteral(", ")),
                                  missing.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
                return 2;
            }
            if (known->compute) {
                for (const auto& [name, value] : known->compute(db, *document))
                    document->setFormula(name, value);
            }
        }
        // Set after the computed values, so that a field named in both is last set to what the
        // user gave.
        for (const auto& [name, value] : *given)
            document->setFormula(name, value);
        const RenderedReport rendered = document->render();
        if (!request.pdfPath.isEmpty() && !PdfExport::write(request.pdfPath, rendered)) {
            *error = QStringLiteral("cannot write %1").arg(pelmora::db::escapedName(request.pdfPath));
            return 2;
        }
        // Comes after the PDF, which is already written if this step fails and returns 2.
        if (!request.textPath.isEmpty() && !writeText(request.textPath, rendered.text())) {
            *error = QStringLiteral("cannot write %1").arg(pelmora::db::escapedName(request.textPath));
            return 2;
        }
    } catch (const ReportError& e) {
        *error = e.text();
        return 2;
    } catch (const pelmora::db::DbError& e) {
        *error = e.logText();
        return 2;
    }
    return 0;
}
