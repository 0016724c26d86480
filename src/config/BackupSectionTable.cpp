/*
 * Describes the screen that assigns section managers to further sections as their backup.
 * backupSectionTable returns a description for the shared master-data code: list query, search,
 * fields, checks, stamps, rights and withdrawal. The two custom checks query the database through
 * exists, and the two choice functions fill the selection lists through choices. Column names sit
 * in shared constants, so that fields, search terms and refusals refer to the same boxes.
 */
#include "config/ConfigRights.h"
#include "config/StaffTables.h"

#include "common/Roles.h"
#include "db/Query.h"

namespace pelmora::config {

namespace {

using workflow::MasterRefusal;
using workflow::MasterValues;
using workflow::MasterWarning;

// Serve both as column names in backup_section and as keys into the values on screen, so they must
// match the table's columns.
const QString kManager = QStringLiteral("sm_id");
const QString kSection = QStringLiteral("section_id");

// The SQL handed in must contain both :sm and :section, since both are bound each time. A value
// bound as NULL equals nothing in SQL, so no row is found and the custom checks raise no refusal;
// an empty box is the concern of the required checks.
bool exists(db::Database& db, const QString& sql, const MasterValues& values)
{
    db::Query q(db, sql);
    q.bind(QStringLiteral(":sm"), values.value(kManager)).bind(QStringLiteral(":section"), values.value(kSection));
    return q.scalar().has_value();
}

// A manager already has his own section.
std::optional<MasterRefusal> notOwnSection(db::Database& db, const MasterValues& values, std::optional<qint64>)
{
    // A row found means the manager's own staff record already names this section; finding none is
    // the good case.
    if (!exists(db, QStringLiteral("SELECT 1 FROM staff WHERE id = :sm AND section_id = :section"), values))
        return std::nullopt;
    return MasterRefusal{kSection, MasterWarning::Information, QStringLiteral("Can not assign to own section ")};
}

// The assignment on screen counts too: saving it again unchanged is refused.
std::optional<MasterRefusal> notAssignedYet(db::Database& db, const MasterValues& values, std::optional<qint64>)
{
    // Only rows with active = 'Y' count, so an assignment that was withdrawn can be made again.
    if (!exists(
            db,
            QStringLiteral("SELECT 1 FROM backup_section WHERE sm_id = :sm AND section_id = :section AND active = 'Y'"),
            values))
        return std::nullopt;
    return MasterRefusal{kSection, MasterWarning::Information,
                         QStringLiteral("Section manager already assigned to this section ")};
}

// Runs a query whose first column is the id and second the name. Parameters must be bound before
// the call, because exec happens here.
workflow::MasterChoices choices(db::Query& q)
{
    // The list starts with an entry of null id and empty text, so a box can show that nothing is
    // chosen; with no rows it is the only entry.
    workflow::MasterChoices entries{{QVariant(), QString()}};
    q.exec();
    while (q.next())
        entries.append({q.value(0), q.text(1)});
    return entries;
}

} // namespace

workflow::MasterTable backupSectionTable()
{
    using workflow::MasterCheck;
    // The search terms use the aliases st and sc from listSql, so the two must change together.
    // The joins are inner: an assignment whose staff or section row is missing is not listed. A
    // saved row gets active "Y", while withdrawal names "N" for the same column, which the list's
    // filter hides.
    return {
        .table = QStringLiteral("backup_section"),
        .listSql = QStringLiteral("SELECT b.id, st.name AS sm_name, sc.name AS bk_section FROM backup_section b"
                                  " JOIN staff st ON st.id = b.sm_id JOIN section sc ON sc.id = b.section_id"
                                  " WHERE b.active = 'Y' AND sc.code NOT IN ('AD', 'N/A')"),
        .listOrder = QStringLiteral(" ORDER BY b.id"),
        .search = {{"st.name", db::Compare::Like, kManager}, {"sc.name", db::Compare::Like, kSection}},
        .fields = {{kManager}, {kSection}, {.column = QStringLiteral("active"), .fixed = QStringLiteral("Y")}},
        .checks = {MasterCheck::required(kManager, QStringLiteral("section manager"), MasterWarning::Invalid),
                   MasterCheck::readable(kManager, MasterWarning::Invalid, QStringLiteral("section manager")),
                   MasterCheck::required(kSection, QStringLiteral("section"), MasterWarning::Invalid),
                   MasterCheck::readable(kSection, MasterWarning::Invalid, QStringLiteral("section")),
                   MasterCheck::custom(notOwnSection), MasterCheck::custom(notAssignedYet)},
        .stamps = {.savedBy = QStringLiteral("system_staff"), .savedAt = QStringLiteral("system_date")},
        .rights = recordRights(),
        .withdrawal = workflow::MasterWithdrawal{QStringLiteral("active"), QStringLiteral("N"),
                                                 QStringLiteral("delete_staff"), QStringLiteral("delete_date")},
    };
}

workflow::MasterChoices sectionManagerChoices(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT id, name FROM staff WHERE group_staff = :role ORDER BY name"));
    // The code comes from the role table ("SM") instead of being written into the SQL, so it stays
    // the one that fromStored recognises.
    q.bind(QStringLiteral(":role"), common::Role(common::Role::SectionManager).storedCode());
    return choices(q);
}

workflow::MasterChoices backupSectionChoices(db::Database& db)
{
    // Leaves out the same section codes as listSql. If the two differed, a section could be chosen
    // and saved here and then be absent from the list.
    db::Query q(db, QStringLiteral("SELECT id, name FROM section WHERE code NOT IN ('AD', 'N/A') ORDER BY name"));
    return choices(q);
}

} // namespace pelmora::config
