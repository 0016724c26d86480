/*
 * Declares the instruments for the shared master-table workflow. The saving user's stamp and the
 * listing depend on each other: a save writes staff_id, and the inner join on that column supplies
 * the staff name and decides whether the row is listed at all. Dropping the stamp would therefore
 * make newly saved instruments vanish from the list.
 */
#include "masterdata/InstrumentTable.h"

#include "masterdata/MasterDataRights.h"

namespace pelmora::masterdata {

workflow::MasterTable instrumentTable()
{
    using workflow::MasterCheck;
    using workflow::MasterWarning;
    using workflow::TextRead;
    // Columns carry the prefix i because staff also has an id and a name, which would be ambiguous
    // without it. The specified column is listed under the alias spec but saved under its own
    // name, so a list column and an input field need different keys. Entry date and life time must
    // be readable but have no required check.
    return {
        .table = QStringLiteral("instrument"),
        .listSql = QStringLiteral(
            "SELECT i.id, i.code, i.name, i.entry_date, i.life_time, s.name AS staff, i.specified AS spec"
            " FROM instrument i JOIN staff s ON i.staff_id = s.id WHERE 1=1"),
        .listOrder = QStringLiteral(" ORDER BY i.code"),
        .search = {{"i.code", db::Compare::Like, QStringLiteral("code")},
                   {"i.name", db::Compare::Like, QStringLiteral("name")},
                   {"i.entry_date", db::Compare::Equal, QStringLiteral("entry_date")}},
        .fields = {{QStringLiteral("code"), TextRead::UpperCase},
                   {QStringLiteral("name")},
                   {QStringLiteral("specified")},
                   {QStringLiteral("entry_date")},
                   {QStringLiteral("life_time")}},
        .checks = {MasterCheck::required(QStringLiteral("code"), QStringLiteral("code")),
                   MasterCheck::unique(QStringLiteral("code"), QStringLiteral("Code")),
                   MasterCheck::required(QStringLiteral("name"), QStringLiteral("name")),
                   MasterCheck::unique(QStringLiteral("name"), QStringLiteral("Name")),
                   MasterCheck::readable(QStringLiteral("entry_date"), MasterWarning::InvalidDate),
                   MasterCheck::readable(QStringLiteral("life_time"), MasterWarning::InvalidNumber)},
        .guards = {{QStringLiteral("sample"), QStringLiteral("instrument_id")},
                   {QStringLiteral("sample_regis_group"), QStringLiteral("instrument_id")},
                   {QStringLiteral("sample_regis_detail"), QStringLiteral("instrument_id")},
                   {QStringLiteral("method"), QStringLiteral("instrument_id")}},
        .placeholder = workflow::MasterPlaceholder{QStringLiteral("code"), QStringLiteral("N/A")},
        .stamps = {.savedBy = QStringLiteral("staff_id")},
        .rights = masterDataRights(),
    };
}

} // namespace pelmora::masterdata
