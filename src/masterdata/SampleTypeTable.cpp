/*
 * Declares the sample types for the shared master-table workflow, with the commodity joined in for
 * display and search. The placeholder row is left out by the list query itself, and it is also
 * declared as placeholder by its code, so the text 'N/A' must stay the same in both places.
 */
#include "masterdata/SampleTypeTable.h"

#include "masterdata/MasterDataRights.h"

namespace pelmora::masterdata {

workflow::MasterTable sampleTypeTable()
{
    using workflow::MasterCheck;
    using workflow::MasterWarning;
    using workflow::TextRead;
    // The code condition gives the query its WHERE clause, which the other tables open with 1=1,
    // so it cannot be dropped without putting such a condition in its place. The left join keeps
    // sample types without a commodity in the list, but a search by commodity leaves them out, as
    // it compares the joined code and name. The commodity has two checks because they catch
    // different input: required refuses the blank entry, readable refuses a value that cannot be
    // read as a commodity.
    return {
        .table = QStringLiteral("sample"),
        .listSql =
            QStringLiteral("SELECT s.id, s.code, s.name, s.description, s.remarks, s.active, c.id AS commodity_id,"
                           " coalesce(c.bkk_code || ' ' || c.name, '') AS commodity, c.name AS com_name"
                           " FROM sample s LEFT JOIN commodity c ON s.commodity_id = c.id"
                           " WHERE s.code <> 'N/A'"),
        .listOrder = QStringLiteral(" ORDER BY s.code"),
        .search = {{"s.code", db::Compare::Like, QStringLiteral("code")},
                   {"s.name", db::Compare::Like, QStringLiteral("name")},
                   {"s.active", db::Compare::Equal, QStringLiteral("active")},
                   {"c.bkk_code || ' ' || c.name", db::Compare::Equal, QStringLiteral("commodity_id")}},
        .fields = {{QStringLiteral("code"), TextRead::UpperCase},
                   {QStringLiteral("name")},
                   {QStringLiteral("description")},
                   {QStringLiteral("remarks")},
                   {QStringLiteral("active")},
                   {QStringLiteral("commodity_id")}},
        .checks = {MasterCheck::required(QStringLiteral("code"), QStringLiteral("code")),
                   MasterCheck::unique(QStringLiteral("code"), QStringLiteral("Code")),
                   MasterCheck::required(QStringLiteral("name"), QStringLiteral("name")),
                   MasterCheck::required(QStringLiteral("commodity_id"), QStringLiteral("Commodity")),
                   MasterCheck::readable(QStringLiteral("commodity_id"), MasterWarning::Invalid,
                                         QStringLiteral("commodity")),
                   MasterCheck::unique(QStringLiteral("name"), QStringLiteral("Name")),
                   MasterCheck::required(QStringLiteral("active"), QStringLiteral("active"),
                                         MasterWarning::PleaseSelect)},
        .guards = {{QStringLiteral("sample_regis_group"), QStringLiteral("sample_id")},
                   {QStringLiteral("item_maintance"), QStringLiteral("sample_id")},
                   {QStringLiteral("group_item_maintance"), QStringLiteral("sample_id")}},
        .placeholder = workflow::MasterPlaceholder{QStringLiteral("code"), QStringLiteral("N/A")},
        .rights = masterDataRights(),
    };
}

} // namespace pelmora::masterdata
