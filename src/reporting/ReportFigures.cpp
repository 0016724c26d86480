/*
 * Finds the figures entry that belongs to a report and reads the one value that a selection must
 * agree on. Both sides of a name comparison are stripped the same way, so either may carry the
 * suffix.
 */
#include "reporting/ReportFigures.h"

#include "reporting/ReportDocument.h"
#include "reporting/ReportError.h"

namespace pelmora::reporting {

namespace {

QString withoutSuffix(const QString& name)
{
    QString trimmed = name.trimmed();
    // Only the suffix ignores case: "RepQuotation.RPT" matches "RepQuotation", but "repquotation"
    // does not.
    if (trimmed.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive))
        trimmed.chop(4);
    return trimmed;
}

} // namespace

bool ReportFigures::isFor(const QString& name) const
{
    return withoutSuffix(name) == withoutSuffix(reportName);
}

QString OneSelectedValue(const ReportDocument& document, const QString& field, const QString& subject)
{
    // Two distinct values are enough to tell none, one and several apart.
    const QVariantList values = document.distinctValues(field, 2);
    if (values.isEmpty())
        throw ReportError(document.name(), QStringLiteral("no records match the selection"));
    if (values.size() > 1) {
        throw ReportError(document.name(), QStringLiteral("the selection holds more than one %1 (%2, %3, ...)")
                                               .arg(subject, values.at(0).toString(), values.at(1).toString()));
    }
    return values.first().toString();
}

const ReportFigures* FindReportFigures(const QList<ReportFigures>& all, const QString& reportName)
{
    for (const ReportFigures& figures : all) {
        if (figures.isFor(reportName))
            return &figures;
    }
    // A pointer found above leads into the caller's list, so it must not outlive or survive
    // changes to it.
    return nullptr;
}

} // namespace pelmora::reporting
