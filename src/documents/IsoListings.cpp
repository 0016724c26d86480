/*
 * Builds the print requests for the two ISO reports: a report file, a selection condition and a
 * "periods" text that tells the reader how the list was narrowed. The bodies report turns its
 * filters into the condition itself, while the items report gets ready-made ids and uses its
 * header for the text alone.
 */
#include "documents/IsoListings.h"

#include <QVariantList>

namespace pelmora::documents {

namespace {

using reporting::Selection;

// A pattern as typed, with the listing's wildcard for the typed "%".
QString likeValue(QString text)
{
    // The typed "AB%" becomes "AB*". The periods text keeps the "%" as the user typed it.
    return text.replace(QLatin1Char('%'), QLatin1Char('*')).trimmed();
}

bool used(const QString& text)
{
    // Trimming lets the list entry " All" match "All", so it counts as no filter.
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && trimmed != QLatin1String("All");
}

} // namespace

reporting::BatchDocument isoBodyListing(const IsoBodyListingFilter& filter)
{
    reporting::Condition selection;
    QString periods;
    // Condition and header text grow together here, so a filter cannot be applied without being
    // named. Name "AB%" with status Active gives " Iso Name : AB%;  Status = Active; ".
    const auto add = [&](const QString& text, const QString& field, const QString& label) {
        if (text.isEmpty())
            return;
        selection = selection && Selection::field(field).like(likeValue(text));
        periods += label + text + QStringLiteral("; ");
    };
    add(filter.name, QStringLiteral("iso_master.iso_name"), QStringLiteral(" Iso Name : "));
    add(filter.shortName, QStringLiteral("iso_master.short_name"), QStringLiteral(" Short Name : "));
    add(filter.specifyMark, QStringLiteral("iso_master.specify_mark"), QStringLiteral(" Specify Mark : "));
    if (filter.status == QLatin1String("Active")) {
        selection = selection && Selection::field(QStringLiteral("iso_master.status")).eq(QStringLiteral("Active"));
        periods += QStringLiteral(" Status = Active; ");
    } else {
        // Everything but the exact word "Active" lands here, an empty status included.
        selection = selection && Selection::field(QStringLiteral("iso_master.status")).ne(QStringLiteral("Active"));
        periods += QStringLiteral(" Status = Inactive; ");
    }
    return {QStringLiteral("Master\\iso_master.rpt"), selection, {{QStringLiteral("periods"), periods}}, false};
}

reporting::BatchDocument isoItemListing(const QList<qint64>& itemIds, const IsoItemListingHeader& header)
{
    QString periods;
    if (used(header.method))
        periods += QStringLiteral(" Method : ") + header.method + QStringLiteral("; ");
    if (used(header.itemCode))
        periods += QStringLiteral(" Item Code : ") + header.itemCode + QStringLiteral("; ");
    if (used(header.itemName))
        periods += QStringLiteral(" Item Name : ") + header.itemName + QStringLiteral("; ");
    if (header.byBodies)
        periods += QStringLiteral(" Iso ");
    QVariantList ids;
    for (const qint64 id : itemIds)
        ids << id;
    return {QStringLiteral("Master\\iso_item.rpt"),
            Selection::field(QStringLiteral("view_iso.id")).in(ids),
            {{QStringLiteral("periods"), periods}},
            false};
}

} // namespace pelmora::documents
