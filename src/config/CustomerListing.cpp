/*
 * Turns the criteria of the customer tab into a report document. Each criterion that applies
 * extends two things in the same step: the condition that selects the rows and the text that names
 * the criteria on the report, so the two stay in agreement. Status closes both and is added
 * without a test.
 */
#include "config/CustomerListing.h"

#include "common/ValueChecks.h"
#include "workflow/StatusVocabulary.h"

namespace pelmora::config {

namespace {

using reporting::CompareOp;
using reporting::Condition;
using reporting::Selection;

// The text is taken by value, so the caller's filter keeps what was typed and the report can still
// show it: "AB%" selects with "AB*" but is named as "AB%".
QString likeValue(QString text)
{
    return text.replace(QLatin1Char('%'), QLatin1Char('*')).trimmed();
}

CompareOp compareOp(const QString& comparison)
{
    static const QList<std::pair<QString, CompareOp>> ops{
        {QStringLiteral(">"), CompareOp::Gt},  {QStringLiteral(">="), CompareOp::Ge},
        {QStringLiteral("<"), CompareOp::Lt},  {QStringLiteral("<="), CompareOp::Le},
        {QStringLiteral("<>"), CompareOp::Ne},
    };
    for (const auto& [shown, op] : ops) {
        if (shown == comparison)
            return op;
    }
    // "=" is not in the list and ends here, as does any other text that is not listed.
    return CompareOp::Eq;
}

} // namespace

reporting::BatchDocument customerListing(const CustomerListingFilter& filter)
{
    Condition selection;
    QString periods;
    const auto addLike = [&](const QString& text, const char* field, const char* label) {
        if (text.isEmpty())
            return;
        selection =
            selection && Selection::field(QLatin1String("customer.") + QLatin1String(field)).like(likeValue(text));
        periods += QLatin1String(label) + text + QStringLiteral("; ");
    };
    addLike(filter.code, "code", " Code : ");
    addLike(filter.name, "name", " Name : ");
    addLike(filter.name2, "name2", " Name2 : ");
    addLike(filter.contact, "contact_name", " Contact name : ");
    addLike(filter.contact2, "contact_name2", " Contact name 2 : ");
    if (!filter.customerLoaded) {
        addLike(filter.address, "address", " Address : ");
        addLike(filter.address2, "address2", " Address 2 : ");
    }
    addLike(filter.tel, "tel", " Telephone : ");
    if (!filter.discount.isEmpty()) {
        const std::optional<double> discount = common::ParseNumber(filter.discount.trimmed());
        const reporting::FieldCondition field = Selection::field(QStringLiteral("customer.special_discount"));
        // A comparison of ">=" with "5" gives special_discount >= 5. Text such as "abc" gives a
        // test against an empty list, which no row can meet; dropping the criterion instead would
        // list customers of every discount under a heading that names one.
        selection = selection && (discount ? field.compare(compareOp(filter.comparison), *discount) : field.in({}));
        periods += QStringLiteral(" Discount : ") + filter.comparison + QLatin1Char(' ') + filter.discount
                   + QStringLiteral("; ");
    }
    selection =
        selection && Selection::field(QStringLiteral("customer.active")).eq(workflow::StatusTextToCode(filter.status));
    periods += QStringLiteral(" Status : ") + filter.status + QLatin1Char(';');
    return {QStringLiteral("Master\\customer.rpt"), selection, {{QStringLiteral("periods"), periods}}, false};
}

} // namespace pelmora::config
