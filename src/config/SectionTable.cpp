/*
 * Describes the section master as data and supplies the section entries to choose from. The two
 * read the same table but not the same rows: the master list leaves two codes out, while the
 * choices offer every section.
 */
#include "config/ConfigRights.h"
#include "config/StaffTables.h"

#include "db/Query.h"

namespace pelmora::config {

workflow::MasterTable sectionTable()
{
    using workflow::MasterCheck;
    using workflow::MasterPlaceholder;
    using workflow::TextRead;
    // The filter on code hides "AD" and "N/A" from the list and also provides the WHERE that
    // search conditions extend. The reserved entries work by id instead, for 0 and -1, so hiding a
    // row and reserving it are separate settings.
    return {
        .table = QStringLiteral("section"),
        .listSql = QStringLiteral("SELECT id, code, name FROM section WHERE code NOT IN ('AD', 'N/A')"),
        .listOrder = QStringLiteral(" ORDER BY id"),
        .search = {{"code", db::Compare::Like, QStringLiteral("code")},
                   {"name", db::Compare::Like, QStringLiteral("name")}},
        .fields = {{QStringLiteral("code"), TextRead::UpperCase}, {QStringLiteral("name")}},
        .checks = {MasterCheck::required(QStringLiteral("code"), QStringLiteral("code")),
                   MasterCheck::unique(QStringLiteral("code"), QStringLiteral("Code")),
                   MasterCheck::required(QStringLiteral("name"), QStringLiteral("name")),
                   MasterCheck::unique(QStringLiteral("name"), QStringLiteral("Name"))},
        .guards = {{QStringLiteral("staff"), QStringLiteral("section_id")},
                   {QStringLiteral("backup_section"), QStringLiteral("section_id")}},
        .reserved = {MasterPlaceholder{QStringLiteral("id"), qint64(0)},
                     MasterPlaceholder{QStringLiteral("id"), qint64(-1)}},
        .rights = recordRights(),
    };
}

// No code is filtered out here, so the entries can include sections that the master list does not
// show. The blank entry comes first.
workflow::MasterChoices sectionChoices(db::Database& db)
{
    workflow::MasterChoices choices{{QVariant(), QString()}};
    db::Query q(db, QStringLiteral("SELECT id, name FROM section ORDER BY name"));
    q.exec();
    while (q.next())
        choices.append({q.value(0), q.text(1)});
    return choices;
}

} // namespace pelmora::config
