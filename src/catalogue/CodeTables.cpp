/*
 * Describes two code tables as data: what to list and search, which checks a record must pass and
 * which rows are kept from change or deletion. Both start from one common description, and the
 * category table then adds the references that keep a category and its reserved rows.
 */
#include "catalogue/CodeTables.h"

#include "catalogue/CatalogueRights.h"
#include "workflow/ItemTypes.h"

namespace pelmora::catalogue {

namespace {

// A table of codes and names: both required and unique, searched by both.
workflow::MasterTable codeNameTable(const QString& table, db::SqlExpression listSql)
{
    using workflow::MasterCheck;
    // The list statement ends in WHERE 1=1 and its order is held apart, so that search conditions
    // can go between them as AND terms.
    return {
        .table = table,
        .listSql = listSql.text(),
        .listOrder = QStringLiteral(" ORDER BY code"),
        .search = {{"code", db::Compare::Like, QStringLiteral("code")},
                   {"name", db::Compare::Like, QStringLiteral("name")}},
        .fields = {{QStringLiteral("code"), workflow::TextRead::UpperCase}, {QStringLiteral("name")}},
        .checks = {MasterCheck::required(QStringLiteral("code"), QStringLiteral("code")),
                   MasterCheck::unique(QStringLiteral("code"), QStringLiteral("Code")),
                   MasterCheck::required(QStringLiteral("name"), QStringLiteral("name")),
                   MasterCheck::unique(QStringLiteral("name"), QStringLiteral("name"))},
        .placeholder = workflow::MasterPlaceholder{QStringLiteral("code"), QStringLiteral("N/A")},
        .rights = catalogueRights(),
    };
}

} // namespace

workflow::MasterTable resultFormatTable()
{
    return codeNameTable(QStringLiteral("item_result"), "SELECT id, code, name FROM item_result WHERE 1=1");
}

workflow::MasterTable itemCategoryTable()
{
    workflow::MasterTable table =
        codeNameTable(QStringLiteral("item_type"), "SELECT id, code, name FROM item_type WHERE 1=1");
    // A group names a category in two columns, its item type and its group category, so its table
    // is listed twice.
    table.guards = {{QStringLiteral("item_maintance"), QStringLiteral("item_type_id")},
                    {QStringLiteral("group_item_maintance"), QStringLiteral("item_type_id")},
                    {QStringLiteral("group_item_maintance"), QStringLiteral("group_category_id")}};
    // One reserved category is recognised by its name, the other by its id.
    table.reserved = {{QStringLiteral("name"), workflow::kGroupingItemType},
                      {QStringLiteral("id"), workflow::kAutoApprovedItemTypeId}};
    return table;
}

} // namespace pelmora::catalogue
