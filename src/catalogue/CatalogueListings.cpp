/*
 * Turns the filter boxes of a catalogue tab into a report document. Each listing function feeds
 * its boxes to a ListingFilters in tab order, which builds up two things side by side: the
 * condition that selects the rows and the text that tells the reader which filters were used. The
 * condition gets converted values, such as patterns, ids and status codes, while the text keeps
 * what the user saw. The status is added last, and document then packs both under the report's
 * name.
 */
#include "catalogue/CatalogueListings.h"

#include "workflow/StatusVocabulary.h"

namespace pelmora::catalogue {

namespace {

using reporting::Condition;
using reporting::Selection;

// A pattern as typed, with the listing's wildcard for the typed "%".
QString likeValue(QString text)
{
    // Works on its own copy, so the caller's text keeps its "%" for the periods text. "%rice% "
    // becomes "*rice*".
    return text.replace(QLatin1Char('%'), QLatin1Char('*')).trimmed();
}

// The chosen entry; an entry that is not there selects nothing.
Condition chosen(const QString& field, std::optional<qint64> id)
{
    // Without the empty list, a method or instrument text that matches no entry would have to be
    // ignored, and the report would show all rows under a heading that names a filter.
    return id ? Selection::field(field).eq(*id) : Selection::field(field).in({});
}

// The listing's selection and its "periods" text, condition by condition in the order of the tab.
class ListingFilters {
public:
    void add(bool used, const Condition& condition, const QString& label, const QString& shown)
    {
        // The condition has already been built by the caller at this point, even for an empty box,
        // and is simply dropped here.
        if (!used)
            return;
        // Joins condition objects with their own operator and not as plain booleans, so the
        // filters narrow one another and a row has to meet all that were added.
        m_selection = m_selection && condition;
        // Labels bring their own blanks and only the semicolon is added: an item code of A% with
        // status Active gives " Code : A%; Status : Active;".
        m_periods += label + shown + QLatin1Char(';');
    }
    void addStatus(const QString& field, const QString& status)
    {
        // The row is compared with the status code, but the text shows the word.
        add(true, Selection::field(field).eq(workflow::StatusTextToCode(status)), QStringLiteral(" Status : "), status);
    }

    reporting::BatchDocument document(const QString& reportName) const
    {
        return {reportName, m_selection, {{QStringLiteral("periods"), m_periods}}, false};
    }

private:
    Condition m_selection;
    QString m_periods;
};

} // namespace

reporting::BatchDocument groupListing(const GroupListingFilter& filter)
{
    QString description = filter.description;
    // Carriage returns go first so that a line end of two characters leaves one blank in the shown
    // text. "a\r\nb" is shown as "a b" and compared as "ab", with the line breaks left out.
    description.remove(QLatin1Char('\r'));
    const QString oneLine = QString(description).replace(QLatin1Char('\n'), QLatin1Char(' '));
    description.remove(QLatin1Char('\n'));

    ListingFilters filters;
    filters.add(!filter.name.isEmpty(),
                Selection::field(QStringLiteral("group_item_maintance.name")).like(likeValue(filter.name)),
                QStringLiteral("Group Item Name : "), filter.name);
    filters.add(!filter.staff.isEmpty(),
                Selection::field(QStringLiteral("group_item_maintance.staff")).eq(filter.staff.trimmed()),
                QStringLiteral(" Analysts : "), filter.staff);
    filters.add(!filter.method.isEmpty(), chosen(QStringLiteral("group_item_maintance.method_id"), filter.methodId),
                QStringLiteral(" Method : "), filter.method);
    filters.add(!filter.description.isEmpty(),
                Selection::field(QStringLiteral("group_item_maintance.description"))
                    .eqWithoutLineBreaks(likeValue(description)),
                QStringLiteral(" Description : "), oneLine);
    filters.addStatus(QStringLiteral("group_item_maintance.active"), filter.status);
    return filters.document(QStringLiteral("Master\\group_item_maintance.rpt"));
}

// Description and code are tested after trimming, so blanks alone do not filter there. In the name
// box a single blank does count and, once trimmed by likeValue, becomes an empty pattern.
reporting::BatchDocument itemListing(const ItemListingFilter& filter)
{
    ListingFilters filters;
    filters.add(!filter.name.isEmpty(),
                Selection::field(QStringLiteral("item_maintance.name")).like(likeValue(filter.name)),
                QStringLiteral(" Item Name : "), filter.name);
    filters.add(!filter.staff.isEmpty(),
                Selection::field(QStringLiteral("item_maintance.staff")).eq(filter.staff.trimmed()),
                QStringLiteral(" Analysts : "), filter.staff);
    filters.add(!filter.itemType.isEmpty(),
                Selection::field(QStringLiteral("item_maintance.item_type")).eq(filter.itemType.trimmed()),
                QStringLiteral(" Item Type : "), filter.itemType);
    filters.add(!filter.method.isEmpty(), chosen(QStringLiteral("item_maintance.method_id"), filter.methodId),
                QStringLiteral(" Method : "), filter.method);
    filters.add(!filter.description.trimmed().isEmpty(),
                Selection::field(QStringLiteral("item_maintance.description")).like(likeValue(filter.description)),
                QStringLiteral(" Description : "), filter.description);
    filters.add(!filter.code.trimmed().isEmpty(),
                Selection::field(QStringLiteral("item_maintance.code")).like(likeValue(filter.code)),
                QStringLiteral(" Code : "), filter.code);
    filters.addStatus(QStringLiteral("item_maintance.active"), filter.status);
    return filters.document(QStringLiteral("Master\\item_maintance.rpt"));
}

// Here each box filters as soon as it holds a character, blanks included, since none of the tests
// trims. The instrument is tested by its text but selected by its id.
reporting::BatchDocument methodListing(const MethodListingFilter& filter)
{
    ListingFilters filters;
    filters.add(!filter.code.isEmpty(), Selection::field(QStringLiteral("method.code")).like(likeValue(filter.code)),
                QStringLiteral(" code : "), filter.code);
    filters.add(!filter.name.isEmpty(), Selection::field(QStringLiteral("method.name")).like(likeValue(filter.name)),
                QStringLiteral(" Name : "), filter.name);
    filters.add(!filter.shortName.isEmpty(),
                Selection::field(QStringLiteral("method.short_name")).like(likeValue(filter.shortName)),
                QStringLiteral(" Short Name : "), filter.shortName);
    filters.add(!filter.denote.isEmpty(),
                Selection::field(QStringLiteral("method.denote")).like(likeValue(filter.denote)),
                QStringLiteral(" Denote : "), filter.denote);
    filters.add(!filter.instrument.isEmpty(), chosen(QStringLiteral("method.instrument_id"), filter.instrumentId),
                QStringLiteral(" Instrument -->code : "), filter.instrument);
    filters.add(!filter.detail.isEmpty(),
                Selection::field(QStringLiteral("method.detail")).eq(likeValue(filter.detail)),
                QStringLiteral(" Detail : "), filter.detail);
    filters.addStatus(QStringLiteral("method.active"), filter.status);
    return filters.document(QStringLiteral("Master\\method.rpt"));
}

} // namespace pelmora::catalogue
