#include "tasks/AnalystChange.h"

#include "db/Database.h"
#include "db/Query.h"

namespace pelmora::tasks {

qint64 AnalystChange::sectionOfAnalyst(const QString& name)
{
    db::Query q(m_db, QStringLiteral("SELECT section_id FROM staff WHERE lower(name) = lower(:name)"));
    q.bind(QStringLiteral(":name"), name);
    return q.scalar().value_or(0).toLongLong();
}

QList<TaskAnalyst> AnalystChange::activeStaffOf(qint64 sectionId)
{
    db::Query q(m_db,
                QStringLiteral("SELECT id, name, section_id FROM staff WHERE active = 'A' AND section_id = :section"
                               " ORDER BY lower(name), id"));
    q.bind(QStringLiteral(":section"), sectionId);
    q.exec();
    QList<TaskAnalyst> staff;
    while (q.next())
        staff.append({q.int64(0), q.text(1), q.optInt64(2)});
    return staff;
}

bool AnalystChange::change(const TaskLine& line, qint64 staffId)
{
    return db::execute(m_db, QStringLiteral("UPDATE %1 SET analysts_staff = :staff WHERE id = :id").arg(line.table()),
                       {{QStringLiteral(":staff"), staffId}, {QStringLiteral(":id"), line.id}})
           > 0;
}

} // namespace pelmora::tasks
