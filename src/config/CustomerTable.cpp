/*
 * Describes the customer master as data and supplies the currency entries a customer can choose
 * from. The table definition ties together the list query, the search columns, the saved fields
 * and the checks, which share the same value names such as "special_discount". Custom checks cover
 * the discount and the e-mail, and return nothing to pass or a refusal that names the field.
 * Saving and deleting follow the record rights.
 */
#include "config/ConfigRights.h"
#include "config/ConfigTables.h"

#include "common/ValueChecks.h"
#include "db/Query.h"

namespace pelmora::config {

namespace {

using workflow::MasterRefusal;
using workflow::MasterValues;
using workflow::MasterWarning;

const QString kDiscount = QStringLiteral("special_discount");
const QString kEmail = QStringLiteral("email");

// A discount box that could not be read holds either no number or more than eight digits before
// the point.
std::optional<MasterRefusal> readableDiscount(db::Database&, const MasterValues& values, std::optional<qint64>)
{
    // A value is present only when the box could not be read, so an empty or readable discount is
    // not refused here. Otherwise the second parse picks the message: "ten" gets the number format
    // text, while "123456789", a number with nine digits before the point, gets the overflow text.
    const std::optional<QString> typed = values.unreadable(kDiscount);
    if (!typed)
        return std::nullopt;
    if (!common::ParseNumber(typed->trimmed()))
        return MasterRefusal{kDiscount, MasterWarning::Message,
                             QStringLiteral("Please enter discount in number format")};
    return MasterRefusal{kDiscount, MasterWarning::Message,
                         QStringLiteral("Discount overflow, please enter discount again")};
}

// The e-mail is optional: an empty one passes before its form is tested. Any other text has to
// satisfy the shared e-mail test.
std::optional<MasterRefusal> validEmail(db::Database&, const MasterValues& values, std::optional<qint64>)
{
    const QString email = values.text(kEmail);
    if (email.isEmpty() || common::IsValidEmail(email))
        return std::nullopt;
    return MasterRefusal{kEmail, MasterWarning::Message, QStringLiteral("Invalid e-mail, please enter e-mail again")};
}

} // namespace

// The LEFT JOIN keeps customers without a currency in the list, with a null currency code; an
// inner join would hide them. Searching by currency compares cc.code, so the search value called
// "currency_id" has to be the code, although the field of that name is saved to the id column. The
// discount check also runs before a search, because the search reads the same box. The e-mail
// check does not, so a fragment such as "lab" can be searched for.
workflow::MasterTable customerTable()
{
    using workflow::MasterCheck;
    using workflow::TextRead;
    // City and country are no fields of the tab: an update keeps the customer's own, an insert
    // leaves them empty.
    return {
        .table = QStringLiteral("customer"),
        .listSql = QStringLiteral(
            "SELECT cu.id, cu.code, cu.name, cu.name2, cu.contact_name, cu.contact_name2, cu.address, cu.address2,"
            " cu.tel, cu.mobile, cu.fax, cu.email, cu.web, cu.post_code, cu.active,"
            " CASE WHEN cu.active = 'A' THEN 'Active' ELSE 'Inactive' END AS active_word,"
            " cu.special_discount, cu.currency_id, cc.code AS currency"
            " FROM customer cu LEFT JOIN currency cc ON cc.id = cu.currency_id WHERE 1=1"),
        .listOrder = QStringLiteral(" ORDER BY cu.name, cu.id"),
        .search = {{"cu.code", db::Compare::Like, QStringLiteral("code")},
                   {"cu.name", db::Compare::Like, QStringLiteral("name")},
                   {"cu.name2", db::Compare::Like, QStringLiteral("name2")},
                   {"cu.contact_name", db::Compare::Like, QStringLiteral("contact_name")},
                   {"cu.contact_name2", db::Compare::Like, QStringLiteral("contact_name2")},
                   {"cu.address", db::Compare::Like, QStringLiteral("address")},
                   {"cu.address2", db::Compare::Like, QStringLiteral("address2")},
                   {"cu.tel", db::Compare::Like, QStringLiteral("tel")},
                   {"cu.fax", db::Compare::Like, QStringLiteral("fax")},
                   {"cu.email", db::Compare::Like, QStringLiteral("email")},
                   {"cu.web", db::Compare::Like, QStringLiteral("web")},
                   {"cu.post_code", db::Compare::Like, QStringLiteral("post_code")},
                   {"cu.special_discount", db::Compare::Equal, QStringLiteral("special_discount"),
                    QStringLiteral("discount_ops")},
                   {"cu.active", db::Compare::Equal, QStringLiteral("active")},
                   {"cc.code", db::Compare::Equal, QStringLiteral("currency_id")},
                   {"cu.mobile", db::Compare::Like, QStringLiteral("mobile")}},
        .fields = {{QStringLiteral("code"), TextRead::UpperCase},
                   {QStringLiteral("name")},
                   {QStringLiteral("name2")},
                   {QStringLiteral("contact_name")},
                   {QStringLiteral("contact_name2")},
                   {QStringLiteral("address")},
                   {QStringLiteral("address2")},
                   {QStringLiteral("tel")},
                   {QStringLiteral("fax")},
                   {kEmail},
                   {QStringLiteral("web")},
                   {QStringLiteral("post_code")},
                   {QStringLiteral("active")},
                   {kDiscount},
                   {QStringLiteral("currency_id")},
                   {QStringLiteral("mobile")}},
        .checks = {MasterCheck::required(QStringLiteral("code"), QStringLiteral("code")),
                   MasterCheck::unique(QStringLiteral("code"), QStringLiteral("Code")),
                   MasterCheck::required(QStringLiteral("active"), QStringLiteral("active"),
                                         MasterWarning::PleaseSelect),
                   MasterCheck::custom(readableDiscount), MasterCheck::custom(validEmail),
                   MasterCheck::readable(QStringLiteral("currency_id"), MasterWarning::Invalid,
                                         QStringLiteral("currency"))},
        .searchChecks = {MasterCheck::custom(readableDiscount)},
        .guards = {{QStringLiteral("quotation"), QStringLiteral("customer_id")},
                   {QStringLiteral("sample_regis"), QStringLiteral("customer_id")}},
        .stamps = {.created = true,
                   .savedBy = QStringLiteral("update_staff"),
                   .savedAt = QStringLiteral("update_date")},
        .rights = recordRights(),
    };
}

// Pairs each currency's id, the value to be stored, with its code, the text to be shown. The rows
// are read afresh on every call, so a currency added since the last call is included.
workflow::MasterChoices currencyChoices(db::Database& db)
{
    // The first entry has a null value and an empty text and stands for no currency. The customer
    // checks ask only that the currency be readable, not that it be given, so this entry is a
    // valid choice. It is also all that is returned when the table is empty.
    workflow::MasterChoices choices{{QVariant(), QString()}};
    db::Query q(db, QStringLiteral("SELECT id, code FROM currency ORDER BY code"));
    q.exec();
    while (q.next())
        choices.append({q.value(0), q.text(1)});
    return choices;
}

} // namespace pelmora::config
