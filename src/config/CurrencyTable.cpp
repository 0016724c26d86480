/*
 * Describes the currency master as data: how it is listed, searched, read, checked, guarded and
 * authorised. Two checks of its own join the stock ones, and each returns nothing to let a save go
 * on or a refusal with the field, the kind of warning and its text. Two currency ids get special
 * treatment, spread over the custom check, the reserved entry and the keeps function, so these
 * three must be changed together.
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

const QString kRate = QStringLiteral("ex_rate");

// A rate box that could not be read holds either no number or a number with more than eight
// digits before the point.
std::optional<MasterRefusal> readableRate(db::Database&, const MasterValues& values, std::optional<qint64>)
{
    // A value is present only when the box could not be read, so a readable rate leaves here at
    // once. Otherwise a second parse picks the message: "abc" is no number and gets the format
    // text, while "123456789" is a number with nine digits before the point and gets the range
    // text.
    const std::optional<QString> typed = values.unreadable(kRate);
    if (!typed)
        return std::nullopt;
    if (!common::ParseNumber(typed->trimmed()))
        return MasterRefusal{kRate, MasterWarning::Message,
                             QStringLiteral("Please enter exchange rate in number format")};
    return MasterRefusal{kRate, MasterWarning::Message,
                         QStringLiteral("Exchange rate is out of range,Please enter exchage rate again")};
}

// The rate-only currency keeps its code and name.
std::optional<MasterRefusal> fixedCodeAndName(db::Database& db, const MasterValues& values,
                                              std::optional<qint64> editedId)
{
    // An empty optional is unequal to every number, so a call without an id passes here as well.
    // Past this line editedId surely holds a value and may be dereferenced.
    if (editedId != kRateOnlyCurrencyId)
        return std::nullopt;
    db::Query stored(db, QStringLiteral("SELECT code, name FROM currency WHERE id = :id"));
    stored.bind(QStringLiteral(":id"), *editedId).exec();
    // With no stored row there is nothing to compare against, so the check lets the values pass.
    if (!stored.next())
        return std::nullopt;
    // Blanks around the stored text are dropped first, so padding in the database does not count
    // as a change. The comparison respects case. Code is tested before name, so when both differ
    // the code is the one reported.
    if (stored.text(0).trimmed() != values.text(QStringLiteral("code")))
        return MasterRefusal{QStringLiteral("code"), MasterWarning::Invalid, QStringLiteral("code")};
    if (stored.text(1).trimmed() != values.text(QStringLiteral("name")))
        return MasterRefusal{QStringLiteral("name"), MasterWarning::Invalid, QStringLiteral("name")};
    return std::nullopt;
}

} // namespace

workflow::MasterTable currencyTable()
{
    using workflow::MasterCheck;
    using workflow::TextRead;
    // The query ends in WHERE 1=1 so that each search condition can be appended with AND. The
    // reserved entry names only id 1, while keeps answers true for ids 1 and 2: that difference is
    // what lets currency 2 take a new rate, country or status and still stay undeletable.
    return {
        .table = QStringLiteral("currency"),
        .listSql = QStringLiteral(
            "SELECT id, row_number() OVER (ORDER BY code) AS no, code, name, ex_rate, coalesce(country, '') AS country,"
            " active, CASE WHEN active = 'A' THEN 'Active' ELSE 'Inactive' END AS active_word"
            " FROM currency WHERE 1=1"),
        .listOrder = QStringLiteral(" ORDER BY code, country, name"),
        .search = {{"code", db::Compare::Like, QStringLiteral("code")},
                   {"country", db::Compare::Like, QStringLiteral("country")},
                   {"name", db::Compare::Like, QStringLiteral("name")},
                   {"active", db::Compare::Equal, QStringLiteral("active")}},
        .fields = {{QStringLiteral("code"), TextRead::UpperCase},
                   {QStringLiteral("name"), TextRead::UpperCase},
                   {kRate},
                   {QStringLiteral("country"), TextRead::UpperCase},
                   {QStringLiteral("active")}},
        .checks = {MasterCheck::required(QStringLiteral("code"), QStringLiteral("code")),
                   MasterCheck::unique(QStringLiteral("code"), QStringLiteral("Code")),
                   MasterCheck::required(QStringLiteral("country"), QStringLiteral("country")),
                   MasterCheck::required(QStringLiteral("name"), QStringLiteral("name")),
                   MasterCheck::unique(QStringLiteral("name"), QStringLiteral("Name")),
                   MasterCheck::required(kRate, QStringLiteral("exchange rate")), MasterCheck::custom(readableRate),
                   MasterCheck::custom(fixedCodeAndName)},
        .guards = {{QStringLiteral("customer"), QStringLiteral("currency_id")},
                   {QStringLiteral("sample_regis"), QStringLiteral("currency_id")}},
        .reserved = {workflow::MasterPlaceholder{QStringLiteral("id"), kFixedCurrencyId}},
        .rights = recordRights(),
        .keeps = [](db::Database&, qint64 id) { return id == kFixedCurrencyId || id == kRateOnlyCurrencyId; },
    };
}

} // namespace pelmora::config
