/*
 * Declares how commodities are listed, searched, checked, saved and protected from deletion, and
 * carries out the replacement of one commodity by another. The declaration is data for the shared
 * master-table workflow; its own behaviour sits in the afterWrite hook, which receives the id of
 * the written row and the values. The hook calls MergeCommodity() when a reference is given and
 * then expires commodities, whether or not there was a merge.
 */
#include "masterdata/CommodityTable.h"

#include "db/Query.h"
#include "masterdata/MasterDataRights.h"
#include "workflow/MasterDataLookups.h"

namespace pelmora::masterdata {

workflow::MasterTable commodityTable()
{
    using workflow::MasterCheck;
    using workflow::MasterWarning;
    using workflow::TextRead;
    // The left joins keep commodities that have no unit or reference. Those two fields are
    // searched by the text shown, not by id: a reference with code A1 and name Rice is listed, and
    // compared, as 'A1 Rice'. The choice lists in CommodityChoices.cpp build the same text, so the
    // two forms must change together.
    return {
        .table = QStringLiteral("commodity"),
        .listSql =
            QStringLiteral("SELECT d1.id, d1.bkk_code, d1.jp_code, d1.name, d1.active, d1.remarks, u.name AS unit,"
                           " d1.expiration_date, coalesce(d2.bkk_code || ' ' || d2.name, '') AS commodity"
                           " FROM commodity d1 LEFT JOIN unit u ON d1.unit_id = u.id"
                           " LEFT JOIN commodity d2 ON d1.ref_commodity_id = d2.id WHERE 1=1"),
        .listOrder = QStringLiteral(" ORDER BY d1.bkk_code"),
        .search = {{"d1.bkk_code", db::Compare::Like, QStringLiteral("bkk_code")},
                   {"d1.jp_code", db::Compare::Like, QStringLiteral("jp_code")},
                   {"d1.name", db::Compare::Like, QStringLiteral("name")},
                   {"d1.active", db::Compare::Equal, QStringLiteral("active")},
                   {"u.name", db::Compare::Equal, QStringLiteral("unit_id")},
                   {"d2.bkk_code || ' ' || d2.name", db::Compare::Equal, QStringLiteral("ref_commodity_id")}},
        .fields = {{QStringLiteral("bkk_code"), TextRead::UpperCase},
                   {QStringLiteral("jp_code"), TextRead::UpperCase},
                   {QStringLiteral("name")},
                   {QStringLiteral("active")},
                   {QStringLiteral("remarks")},
                   {QStringLiteral("unit_id")},
                   {QStringLiteral("expiration_date")},
                   {QStringLiteral("ref_commodity_id")}},
        .checks = {MasterCheck::required(QStringLiteral("bkk_code"), QStringLiteral("bkk code")),
                   MasterCheck::unique(QStringLiteral("bkk_code"), QStringLiteral("Bkk code")),
                   MasterCheck::required(QStringLiteral("jp_code"), QStringLiteral("jp code")),
                   MasterCheck::unique(QStringLiteral("jp_code"), QStringLiteral("Jp code")),
                   MasterCheck::required(QStringLiteral("name"), QStringLiteral("name")),
                   MasterCheck::readable(QStringLiteral("unit_id"), MasterWarning::Invalid, QStringLiteral("unit")),
                   MasterCheck::readable(QStringLiteral("ref_commodity_id"), MasterWarning::Invalid,
                                         QStringLiteral("reference")),
                   MasterCheck::required(QStringLiteral("active"), QStringLiteral("active"),
                                         MasterWarning::PleaseSelect),
                   MasterCheck::readable(QStringLiteral("expiration_date"), MasterWarning::InvalidDate)},
        .guards = {{QStringLiteral("sample"), QStringLiteral("commodity_id")},
                   {QStringLiteral("sample_regis_group"), QStringLiteral("commodity_id")},
                   {QStringLiteral("item_maintance"), QStringLiteral("commodity_id")},
                   {QStringLiteral("group_item_maintance"), QStringLiteral("commodity_id")},
                   {QStringLiteral("commodity"), QStringLiteral("ref_commodity_id")}},
        .placeholder = workflow::MasterPlaceholder{QStringLiteral("id"), qint64(0)},
        .rights = masterDataRights(),
        .afterWrite =
            [](db::Database& db, qint64 id, const workflow::MasterValues& values, const workflow::MasterSession&) {
                const QVariant replaced = values.value(QStringLiteral("ref_commodity_id"));
                // A null reference would convert to 0, the id of the placeholder commodity, and
                // the merge would then move the placeholder's uses to the saved row.
                if (!replaced.isNull())
                    MergeCommodity(db, id, replaced.toLongLong());
                workflow::ExpireCommodities(db);
            },
    };
}

// Saving commodity 12 with reference 7 turns commodity_id 7 into 12 in the four tables below. Row
// 12 still names 7 in ref_commodity_id, so the last guard of commodityTable() goes on protecting 7
// from deletion. Saving 12 again with the same reference repeats the updates, which also moves
// uses that 7 has gained since; if there are none, no row matches.
void MergeCommodity(db::Database& db, qint64 newId, qint64 oldId)
{
    // A table name cannot be a bound parameter, so it is inserted into the text from this fixed
    // list, while the ids are bound.
    for (const char* table : {"group_item_maintance", "sample_regis_group", "item_maintance", "sample"}) {
        db::execute(
            db, QStringLiteral("UPDATE %1 SET commodity_id = :new WHERE commodity_id = :old").arg(QLatin1String(table)),
            {{QStringLiteral(":new"), newId}, {QStringLiteral(":old"), oldId}});
    }
}

} // namespace pelmora::masterdata
