/*
 * Finds the report templates below a folder and opens a report with the values that its screen
 * would supply. The names come out in the form that opening by name expects, so a caller can list
 * a folder and open each entry in turn. The values come from a fixed table matched by the start of
 * the name.
 */
#include "ProgramTemplates.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace pelmora::test {

namespace {

// What a screen would set besides the defaults, by the start of the report's name.
struct PrintSettings {
    // Compared with the whole name, folder part included and case-sensitive, so "Certificate"
    // matches neither "SubCertificate" nor a report in a subfolder. That is why both have an
    // entry.
    QString reportPrefix;
    QList<std::pair<QString, QVariant>> formulas;
    QList<std::pair<QString, QVariant>> parameters;
};

const QList<PrintSettings> kSettings = {
    {QStringLiteral("Certificate"),
     {{QStringLiteral("head"), QStringLiteral("TEST REPORT")},
      {QStringLiteral("draft"), QStringLiteral("N")},
      {QStringLiteral("disableExport"), QStringLiteral("Y")},
      {QStringLiteral("commenced Date"), QStringLiteral("November 21 ,2026")},
      {QStringLiteral("Complete date"), QStringLiteral("December 14 ,2026")},
      {QStringLiteral("isoall"), QStringLiteral("ISO/IEC 17025,GMP")}},
     {}},
    {QStringLiteral("SubCertificate"),
     {{QStringLiteral("head"), QStringLiteral("TEST REPORT")},
      {QStringLiteral("draft"), QStringLiteral("N")},
      {QStringLiteral("disableExport"), QStringLiteral("Y")},
      {QStringLiteral("commenced Date"), QStringLiteral("November 21 ,2026")},
      {QStringLiteral("Complete date"), QStringLiteral("December 14 ,2026")}},
     {}},
    {QStringLiteral("ReceiptOfSample"),
     {{QStringLiteral("cur"), QStringLiteral("Analysis fee (THB)")},
      {QStringLiteral("disableExport"), QStringLiteral("Y")}},
     {}},
    {QStringLiteral("Yearly_Sale_Summary"), {}, {{QStringLiteral("year"), 2026}}},
};

} // namespace

QStringList templateNames(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // The declaration has to be the very first bytes of the file; a blank line before it would
        // make the template count as a partial.
        if (!file.open(QIODevice::ReadOnly) || !file.readLine().startsWith("<!--report"))
            continue;
        QString name = QDir(folder).relativeFilePath(path);
        name.chop(5);
        names << name.replace(QLatin1Char('/'), QLatin1Char('\\')) + QStringLiteral(".rpt");
    }
    // Directory iteration has no fixed order; sorting makes the list the same on each run.
    names.sort();
    return names;
}

std::unique_ptr<reporting::ReportDocument> openAsItsScreenDoes(const reporting::ReportApplication& application,
                                                               const QString& name)
{
    auto report = application.open(name);
    // The loop does not stop at the first match: should several prefixes fit a name, their
    // settings are applied in table order and a later value replaces an earlier one.
    for (const PrintSettings& settings : kSettings) {
        if (!name.startsWith(settings.reportPrefix))
            continue;
        for (const auto& [field, value] : settings.formulas)
            report->setFormula(field, value);
        for (const auto& [parameter, value] : settings.parameters)
            report->setParameter(parameter, value);
    }
    return report;
}

} // namespace pelmora::test
