/*
 * Builds the SQL pieces of an assignment approval, which the caller joins into one UPDATE: a SET
 * text, a condition that sorts lines by item type, and the values for both.
 */
#include "approval/AssignmentWrites.h"

#include "db/Query.h"
#include "workflow/ItemTypes.h"

namespace pelmora::approval {

QString CompletedAssignment(const QString& now)
{
    return QStringLiteral(
               "status = 'A', result = '-', unit = '-', result_date = %1, process_date = %1,"
               " approve_assignment_by = :staff, approve_assignment_date = %1, approve_result_by = :staff,"
               " approve_result_date = %1, section_manager_approve_by = :staff, section_manager_approve_date = %1,"
               " lab_manager_approve_by = :staff, lab_manager_approve_date = %1")
        .arg(now);
}

QString StartedAssignment(const QString& now)
{
    return QStringLiteral(
               "status = 'P', process_date = %1, approve_assignment_by = :staff, approve_assignment_date = %1")
        .arg(now);
}

QString IsApprovedOnEntryItem(const QString& table)
{
    // The table name goes in as text and must be the table being updated, since the subquery
    // refers to its current row. A null item matches nothing and gives false.
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM item_maintance i WHERE i.id = %1.item_maintance_id AND i.item_type_id = :auto_type)")
        .arg(table);
}

void BindAssignmentValues(db::Query& q, qint64 staffId)
{
    q.bind(QStringLiteral(":staff"), staffId).bind(QStringLiteral(":auto_type"), workflow::kAutoApprovedItemTypeId);
}

} // namespace pelmora::approval
