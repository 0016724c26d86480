/*
 * Declares the sample matrices for the shared master-table workflow: how they are listed, searched
 * and checked, which tables block a delete and which stamps a save writes. Both the creation and
 * the change stamp are switched on.
 */
#include "masterdata/MatrixTable.h"

#include "masterdata/MasterDataRights.h"

namespace pelmora::masterdata {

workflow::MasterTable matrixTable()
{
    using workflow::MasterCheck;
    using workflow::TextRead;
    // Code and name must each be filled in and unique; description, remark and status have no
    // check here. No placeholder row is declared, so no matrix is exempt from change. A new table
    // that stores a matrix_id needs its own guard entry, or its rows will not block the delete of
    // a matrix they use.
    return {
        .table = QStringLiteral("matrix"),
        .listSql = QStringLiteral("SELECT id, code, name, description, remark, status FROM matrix WHERE 1=1"),
        .listOrder = QStringLiteral(" ORDER BY code"),
        .search = {{"code", db::Compare::Like, QStringLiteral("code")},
                   {"name", db::Compare::Like, QStringLiteral("name")},
                   {"description", db::Compare::Like, QStringLiteral("description")},
                   {"remark", db::Compare::Like, QStringLiteral("remark")},
                   {"status", db::Compare::Equal, QStringLiteral("status")}},
        .fields = {{QStringLiteral("code"), TextRead::UpperCase},
                   {QStringLiteral("name")},
                   {QStringLiteral("description")},
                   {QStringLiteral("remark")},
                   {QStringLiteral("status")}},
        .checks = {MasterCheck::required(QStringLiteral("code"), QStringLiteral("code")),
                   MasterCheck::unique(QStringLiteral("code"), QStringLiteral("Code")),
                   MasterCheck::required(QStringLiteral("name"), QStringLiteral("name")),
                   MasterCheck::unique(QStringLiteral("name"), QStringLiteral("Name"))},
        .guards = {{QStringLiteral("matrix_item_group"), QStringLiteral("matrix_id")},
                   {QStringLiteral("matrix_item_individual"), QStringLiteral("matrix_id")},
                   {QStringLiteral("price_matrix"), QStringLiteral("matrix_id")}},
        .stamps = {.created = true, .changed = true},
        .rights = masterDataRights(),
    };
}

} // namespace pelmora::masterdata
