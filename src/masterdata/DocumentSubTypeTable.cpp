/*
 * Declares the document sub-types for the shared master-table workflow and adds a check of its own
 * for codes that repeat within one document type. The ready-made unique check names a single
 * column, whereas here the same code may stand under two types, so codeTakenInType() is passed in
 * as a custom check.
 */
#include "masterdata/DocumentSubTypeTable.h"

#include "db/Query.h"
#include "masterdata/MasterDataRights.h"

namespace pelmora::masterdata {

namespace {

// This string is set up when the program starts, so documentSubTypeTable() must not be called from
// the initialiser of a global in another source file, where it might still be unset.
const QString kCode = QStringLiteral("sub_type_code");

// Another sub-type of the same document type holds the code (exactly, as the unique index of type
// and code compares).
std::optional<workflow::MasterRefusal> codeTakenInType(db::Database& db, const workflow::MasterValues& values,
                                                       std::optional<qint64> editedId)
{
    // An empty code is left to the required check, so that it does not draw a second refusal here.
    if (values.isEmpty(kCode))
        return std::nullopt;
    db::Query q(db, QStringLiteral(
                        "SELECT CASE WHEN EXISTS (SELECT 1 FROM sdms_type WHERE type = :type AND sub_type_code = :code"
                        " AND id <> :id) THEN 1 ELSE 0 END"));
    // A new row has no id yet, so -1 stands in and excludes no real row. If row 5 holds type 'QC'
    // and code 'a1', saving row 5 again finds no other holder and passes, while a new row with the
    // same pair is refused.
    q.bind(QStringLiteral(":type"), values.value(QStringLiteral("type")))
        .bind(QStringLiteral(":code"), values.value(kCode))
        .bind(QStringLiteral(":id"), editedId.value_or(-1));
    if (q.scalar().value_or(QVariant(0)).toInt() != 1)
        return std::nullopt;
    return workflow::MasterRefusal{kCode, workflow::MasterWarning::AlreadyExisted, QStringLiteral("Sub-Type Code")};
}

} // namespace

workflow::MasterTable documentSubTypeTable()
{
    using workflow::MasterCheck;
    return {
        .table = QStringLiteral("sdms_type"),
        .listSql = QStringLiteral("SELECT id, type, sub_type_code, sub_type_desc, status,"
                                  " CASE WHEN status = 'A' THEN 'Active' ELSE 'Inactive' END AS status_word"
                                  " FROM sdms_type WHERE 1=1"),
        .listOrder = QStringLiteral(" ORDER BY type, sub_type_code"),
        .search = {{"sub_type_code", db::Compare::Like, kCode},
                   {"sub_type_desc", db::Compare::Like, QStringLiteral("sub_type_desc")},
                   {"type", db::Compare::Equal, QStringLiteral("type")},
                   {"status", db::Compare::Equal, QStringLiteral("status")}},
        .fields = {{QStringLiteral("type")}, {kCode}, {QStringLiteral("sub_type_desc")}, {QStringLiteral("status")}},
        .checks = {MasterCheck::required(kCode, QStringLiteral("Sub-Type Code")), MasterCheck::custom(codeTakenInType)},
        .guards = {{QStringLiteral("sdms"), QStringLiteral("type_id")}},
        .placeholder = workflow::MasterPlaceholder{QStringLiteral("id"), qint64(0)},
        .rights = masterDataRights(),
    };
}

} // namespace pelmora::masterdata
