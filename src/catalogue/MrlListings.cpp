/*
 * Builds the print requests for two MRL reports, which differ only in report file, filtered field
 * and label. An empty name leaves the selection as constructed and "periods" empty.
 */
#include "catalogue/MrlListings.h"

namespace pelmora::catalogue {

namespace {

reporting::BatchDocument listing(const QString& reportName, const QString& field, const QString& label,
                                 const QString& name)
{
    reporting::Condition selection;
    QString periods;
    if (!name.isEmpty()) {
        // Only the pattern is converted and trimmed; the label keeps the text as typed. "%lead "
        // filters by "*lead" but prints "%lead ;" after the label.
        selection = reporting::Selection::field(field).like(
            QString(name).replace(QLatin1Char('%'), QLatin1Char('*')).trimmed());
        periods = label + name + QLatin1Char(';');
    }
    return {reportName, selection, {{QStringLiteral("periods"), periods}}, false};
}

} // namespace

reporting::BatchDocument mrlListingByItem(const QString& itemName)
{
    return listing(QStringLiteral("Master\\mrl_listed_by_item.rpt"), QStringLiteral("view_mrl_listed.item"),
                   QStringLiteral("Analysis item : "), itemName);
}

reporting::BatchDocument mrlListingByMatrix(const QString& matrixName)
{
    return listing(QStringLiteral("Master\\mrl_listed_by_matrix.rpt"), QStringLiteral("view_mrl_listed.matrix"),
                   QStringLiteral("Matrix : "), matrixName);
}

} // namespace pelmora::catalogue
