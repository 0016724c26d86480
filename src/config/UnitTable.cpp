/*
 * Describes the unit table for the shared master-table workflow: its list and search, its written
 * fields, its checks and the columns elsewhere that refer to a unit.
 */
#include "config/ConfigRights.h"
#include "config/ConfigTables.h"

namespace pelmora::config {

workflow::MasterTable unitTable()
{
    using workflow::MasterCheck;
    using workflow::TextRead;
    // The number in the list is computed after the WHERE conditions, so a narrowed search counts
    // from 1 again. WHERE 1=1 lets those conditions follow with AND. A further table that stores a
    // unit id needs its own guard entry.
    return {
        .table = QStringLiteral("unit"),
        .listSql = QStringLiteral(
            "SELECT id, row_number() OVER (ORDER BY code) AS no, code, name, remarks FROM unit WHERE 1=1"),
        .listOrder = QStringLiteral(" ORDER BY code, name"),
        .search = {{"code", db::Compare::Like, QStringLiteral("code")},
                   {"name", db::Compare::Like, QStringLiteral("name")}},
        .fields = {{QStringLiteral("code"), TextRead::UpperCase},
                   {QStringLiteral("name")},
                   {QStringLiteral("remarks")}},
        .checks = {MasterCheck::required(QStringLiteral("code"), QStringLiteral("code")),
                   MasterCheck::unique(QStringLiteral("code"), QStringLiteral("Code")),
                   MasterCheck::required(QStringLiteral("name"), QStringLiteral("name")),
                   MasterCheck::unique(QStringLiteral("name"), QStringLiteral("Name"))},
        .guards = {{QStringLiteral("group_item_maintance"), QStringLiteral("unit_id")},
                   {QStringLiteral("item_maintance"), QStringLiteral("unit_id")},
                   {QStringLiteral("commodity"), QStringLiteral("unit_id")}},
        .rights = recordRights(),
    };
}

} // namespace pelmora::config
