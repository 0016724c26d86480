/*
 * Holds a compile-time table that gives the precision, scale and label of the schema's numeric
 * columns, and looks entries up in it by table and column name. Rows are built from a few shared
 * precision and scale pairs, so a change to one pair reaches each column that uses it. The full
 * table is handed out as a span, a single entry as a pointer into the same array. The statement
 * reader keeps such pointers beside placeholder names, which works because the array is constant
 * and lives as long as the program.
 */
#include "db/NumericColumns.h"

#include <algorithm>

namespace pelmora::db {

namespace {

using namespace Qt::Literals::StringLiterals;

// The types that the schema gives its numbers: precision and scale.
struct NumericType {
    int precision;
    int scale;
};
// Precision counts the digits on both sides of the point, so 20 and 10 leave 20 - 10 = 10 digits
// before it.
constexpr NumericType kLimit{20, 10};  // analytical limits: LOD, LOQ, U value, MRL
constexpr NumericType kMoney{12, 2};   // amounts and prices
constexpr NumericType kRate{12, 4};    // exchange rates
constexpr NumericType kPercent{12, 6}; // discounts as the job and quotation windows keep them
// Three digits before the point and two after: 999.99 is the largest value that fits.
constexpr NumericType kVat{5, 2};
constexpr NumericType kShort{10, 2}; // a customer's default discount, an instrument's life time

constexpr NumericColumn column(QLatin1StringView table, QLatin1StringView column, NumericType type,
                               QLatin1StringView label)
{
    // The values are matched to the members of NumericColumn by position, so their order here must
    // follow the declaration there; precision and scale are both int, and a swap would compile.
    return {table, column, type.precision, type.scale, label};
}

// A column missing here is found by no lookup, and its placeholders are then passed over as not
// numeric. Row order matters only if a table and column pair is repeated: the first row wins.
constexpr NumericColumn kColumns[] = {
    column("currency"_L1, "ex_rate"_L1, kRate, "exchange rate"_L1),
    column("customer"_L1, "special_discount"_L1, kShort, "discount"_L1),
    column("instrument"_L1, "life_time"_L1, kShort, "life time"_L1),
    column("item_maintance"_L1, "mdl"_L1, kLimit, "LOD"_L1),
    column("item_maintance"_L1, "loq"_L1, kLimit, "LOQ"_L1),
    column("item_maintance"_L1, "u_value"_L1, kLimit, "U value"_L1),
    column("item_maintance"_L1, "price"_L1, kMoney, "price"_L1),
    column("group_item_maintance"_L1, "mdl"_L1, kLimit, "LOD"_L1),
    column("group_item_maintance"_L1, "loq"_L1, kLimit, "LOQ"_L1),
    column("group_item_maintance"_L1, "u_value"_L1, kLimit, "U value"_L1),
    column("group_item_maintance"_L1, "price"_L1, kMoney, "price"_L1),
    column("matrix_mrl_item_individual_values"_L1, "mrl"_L1, kLimit, "MRL"_L1),
    column("matrix_mrl_item_individual_values"_L1, "hq_loq"_L1, kLimit, "HQ LOQ"_L1),
    column("matrix_mrl_item_group_values"_L1, "mrl"_L1, kLimit, "MRL"_L1),
    column("matrix_mrl_item_group_values"_L1, "hq_loq"_L1, kLimit, "HQ LOQ"_L1),
    column("sample_regis"_L1, "vat"_L1, kVat, "VAT"_L1),
    column("sample_regis"_L1, "discount"_L1, kPercent, "discount"_L1),
    column("sample_regis"_L1, "ex_rate"_L1, kRate, "exchange rate"_L1),
    column("sample_regis_group"_L1, "amount"_L1, kMoney, "amount"_L1),
    column("sample_regis_group"_L1, "mdl"_L1, kLimit, "LOD"_L1),
    column("sample_regis_group"_L1, "loq"_L1, kLimit, "LOQ"_L1),
    column("sample_regis_group"_L1, "u_value"_L1, kLimit, "U value"_L1),
    column("sample_regis_group"_L1, "mdl_default"_L1, kLimit, "default LOD"_L1),
    column("sample_regis_group"_L1, "loq_default"_L1, kLimit, "default LOQ"_L1),
    column("sample_regis_group"_L1, "u_value_default"_L1, kLimit, "default U value"_L1),
    column("sample_regis_group"_L1, "mrl_value"_L1, kLimit, "MRL value"_L1),
    column("sample_regis_group"_L1, "hq_loq_value"_L1, kLimit, "HQ LOQ value"_L1),
    column("sample_regis_detail"_L1, "amount"_L1, kMoney, "amount"_L1),
    column("sample_regis_detail"_L1, "mdl"_L1, kLimit, "LOD"_L1),
    column("sample_regis_detail"_L1, "loq"_L1, kLimit, "LOQ"_L1),
    column("sample_regis_detail"_L1, "u_value"_L1, kLimit, "U value"_L1),
    column("sample_regis_detail"_L1, "mdl_default"_L1, kLimit, "default LOD"_L1),
    column("sample_regis_detail"_L1, "loq_default"_L1, kLimit, "default LOQ"_L1),
    column("sample_regis_detail"_L1, "u_value_default"_L1, kLimit, "default U value"_L1),
    column("sample_regis_detail"_L1, "mrl_value"_L1, kLimit, "MRL value"_L1),
    column("sample_regis_detail"_L1, "hq_loq_value"_L1, kLimit, "HQ LOQ value"_L1),
    column("t_rull"_L1, "new_lod"_L1, kLimit, "new LOD"_L1),
    column("t_rull"_L1, "new_loq"_L1, kLimit, "new LOQ"_L1),
    column("t_rull"_L1, "old_lod"_L1, kLimit, "old LOD"_L1),
    column("t_rull"_L1, "old_loq"_L1, kLimit, "old LOQ"_L1),
    column("quotation"_L1, "discount"_L1, kPercent, "discount"_L1),
    column("quotation"_L1, "vat"_L1, kVat, "VAT"_L1),
    column("quotation_detail"_L1, "amount"_L1, kMoney, "amount"_L1),
};

} // namespace

std::span<const NumericColumn> numericColumns()
{
    return kColumns;
}

const NumericColumn* findNumericColumn(QStringView table, QStringView column)
{
    // Both names must match, since a column name alone is ambiguous: "mdl" stands under four
    // tables. The scan is linear over the small table.
    const auto found = std::find_if(std::begin(kColumns), std::end(kColumns), [&](const NumericColumn& c) {
        return table.compare(c.table, Qt::CaseInsensitive) == 0 && column.compare(c.column, Qt::CaseInsensitive) == 0;
    });
    // The end pointer refers to no element, so it is turned into nullptr, which callers can test
    // for.
    return found == std::end(kColumns) ? nullptr : found;
}

} // namespace pelmora::db
