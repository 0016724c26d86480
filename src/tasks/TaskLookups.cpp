/*
 * Reads the choices of the task screens' filter boxes. Nothing is cached: each call queries again
 * and returns a new list. The item and method lists pass a SELECT to a shared helper that sorts
 * it, while the other two carry their own order.
 */
#include "tasks/TaskLookups.h"

#include "db/Database.h"
#include "db/Query.h"

namespace pelmora::tasks {

QList<TaskAnalyst> TaskLookups::analysts()
{
    db::Query q(m_db,
                QStringLiteral("SELECT id, name, section_id FROM staff WHERE active = 'A' ORDER BY lower(name), id"));
    q.exec();
    QList<TaskAnalyst> staff;
    while (q.next())
        staff.append({q.int64(0), q.text(1), q.optInt64(2)});
    return staff;
}

QList<LookupEntry> TaskLookups::items()
{
    // Joining a NULL with || gives NULL, so without coalesce an item lacking a description would
    // lose its whole text.
    return entries(QStringLiteral(
        "SELECT im.id, im.name || ' --> ' || me.name || ' --> ' || me.code || ' --> ' || coalesce(im.description, '...') AS entry"
        " FROM item_maintance im JOIN method me ON me.id = im.method_id WHERE im.active = 'A'"));
}

QList<LookupEntry> TaskLookups::methods()
{
    return entries(QStringLiteral("SELECT id, code || ' --> ' || name AS entry FROM method"));
}

QList<LookupEntry> TaskLookups::activeIsoMarks()
{
    // Ordered by the bare short_name, so case is treated as the column's collation has it, unlike
    // the other lists.
    db::Query q(m_db, QStringLiteral(
                          "SELECT id, short_name || '(' || specify_mark || ')' FROM iso_master WHERE status = 'Active'"
                          " ORDER BY short_name"));
    q.exec();
    QList<LookupEntry> marks;
    while (q.next())
        marks.append({q.int64(0), q.text(1)});
    return marks;
}

// The statement becomes a subquery, so it must name its columns id and entry and have no closing
// semicolon.
QList<LookupEntry> TaskLookups::entries(const QString& sql)
{
    // The lists sort by their texts without regard to case, as the users read them.
    db::Query q(m_db, QStringLiteral("SELECT id, entry FROM (%1) x ORDER BY lower(entry), id").arg(sql));
    q.exec();
    QList<LookupEntry> list;
    while (q.next())
        list.append({q.int64(0), q.text(1)});
    return list;
}

} // namespace pelmora::tasks
