/*
 * Declares the listing, search, input checks and protected placeholder of the container kinds for
 * the shared master-table workflow.
 */
#include "masterdata/ContainerTable.h"

#include "masterdata/MasterDataRights.h"

namespace pelmora::masterdata {

workflow::MasterTable containerTable()
{
    using workflow::MasterCheck;
    using workflow::TextRead;
    // Both the code and the container type must be filled in and unique, so two codes cannot share
    // one type. The code is read in upper case: a typed 'ab1' becomes 'AB1'. No guards are
    // declared, so a table that comes to refer to containers needs an entry here if its rows are
    // to block a delete.
    return {
        .table = QStringLiteral("container"),
        .listSql = QStringLiteral("SELECT id, code, container_type, remarks FROM container WHERE 1=1"),
        .listOrder = QStringLiteral(" ORDER BY code"),
        .search = {{"code", db::Compare::Like, QStringLiteral("code")},
                   {"container_type", db::Compare::Like, QStringLiteral("container_type")}},
        .fields = {{QStringLiteral("code"), TextRead::UpperCase},
                   {QStringLiteral("container_type")},
                   {QStringLiteral("remarks")}},
        .checks = {MasterCheck::required(QStringLiteral("code"), QStringLiteral("code")),
                   MasterCheck::unique(QStringLiteral("code"), QStringLiteral("Code")),
                   MasterCheck::required(QStringLiteral("container_type"), QStringLiteral("container type")),
                   MasterCheck::unique(QStringLiteral("container_type"), QStringLiteral("Container type"))},
        .placeholder = workflow::MasterPlaceholder{QStringLiteral("code"), QStringLiteral("N/A")},
        .rights = masterDataRights(),
    };
}

} // namespace pelmora::masterdata
