/*
 * Fills a test database with staff members and change requests through plain SQL inserts. Staff
 * rows share one CHEM section, and the variant that takes a clear password hashes it and then
 * follows the same path as the other. Change requests hang on a method and an item, which are
 * inserted first in the same call.
 */
#include "support/StaffFixtures.h"

#include "db/PasswordHash.h"
#include "db/Query.h"
#include "support/InsertedId.h"
#include "support/WorkflowJobs.h"

namespace pelmora::test {

namespace {

qint64 sectionId(db::Database& db)
{
    // The first staff member with a section inserts the CHEM row; later ones in the same database
    // find it and share it.
    db::Query existing(db, "SELECT id FROM section WHERE code = 'CHEM'");
    if (existing.exec().next())
        return existing.int64(0);
    return insertedId(db, "INSERT INTO section (code, name) VALUES ('CHEM', 'Chemistry') RETURNING id", {});
}

} // namespace

qint64 addStaff(db::Database& db, const StaffRow& row)
{
    // Without a section the column gets null, and no CHEM row is made on its account.
    const QVariant section = row.withSection ? QVariant(sectionId(db)) : QVariant();
    return insertedId(
        db,
        "INSERT INTO staff (code, name, passwd, section_id, active, group_staff, team_leader, section_manager, lab_manager, "
        "japan_manager, extracts) VALUES (:code, :name, :passwd, :section, :active, :role, :tl, :sm, :lm, :jm, :ex) RETURNING id",
        {{":code", row.code},
         {":name", row.name},
         {":passwd", row.storedPassword},
         {":section", section},
         {":active", row.active},
         {":role", row.role},
         {":tl", row.teamLeader},
         {":sm", row.sectionManager},
         {":lm", row.labManager},
         {":jm", row.japanManager},
         {":ex", row.extracts}});
}

qint64 addStaffWithPassword(db::Database& db, StaffRow row, const QString& password)
{
    // The row came by value, so the caller's own storedPassword stays as it was.
    row.storedPassword = db::PasswordHash::hash(password);
    return addStaff(db, row);
}

void addChangeRequests(db::Database& db, int resultsForAgm, int methodsForAgm, int methodsForLm)
{
    const WorkflowCatalogue catalogue = addWorkflowCatalogue(db);
    const qint64 method = catalogue.methodId;
    const qint64 item = catalogue.itemId;
    auto addResult = [&](const char* newStatus, const QVariant& agmBy) {
        db::execute(
            db,
            "INSERT INTO t_rull (item_id, test_item_id, order_no, remark_staff, old_status, new_status, agm_approved_by, "
            "system_staff, system_date) VALUES (1, :item, 1, 'note', 'A', :status, :agm, 1, CURRENT_TIMESTAMP)",
            {{":item", item}, {":status", QString::fromLatin1(newStatus)}, {":agm", agmBy}});
    };
    auto addMethod = [&](const char* lmStatus, const QVariant& newStatus) {
        db::execute(
            db,
            "INSERT INTO t_method (item_id, test_item_id, order_no, new_method, remark_staff, old_status, lm_status, new_status, "
            "system_staff, system_date) VALUES (1, :item, 1, :method, 'note', 'A', :lm, :status, 1, CURRENT_TIMESTAMP)",
            {{":item", item}, {":method", method}, {":lm", QString::fromLatin1(lmStatus)}, {":status", newStatus}});
    };
    // A result counts as waiting while its new status is WA and agm_approved_by is null.
    for (int i = 0; i < resultsForAgm; ++i)
        addResult("WA", QVariant());
    // The lab manager has said A, and WA in new_status leaves the request with the next approver.
    for (int i = 0; i < methodsForAgm; ++i)
        addMethod("A", QString("WA"));
    // Here lm_status itself is WA, and new_status stays null until that step is done.
    for (int i = 0; i < methodsForLm; ++i)
        addMethod("WA", QVariant());
    // Requests that wait for nobody any more.
    addResult("WA", qint64(1));
    // This closing block adds two results and two methods whatever the counts: counts of 2, 1 and
    // 1 give 4 rows in t_rull and 4 in t_method.
    addResult("A", QVariant());
    addMethod("A", QString("A"));
    addMethod("NA", QVariant());
}

} // namespace pelmora::test
