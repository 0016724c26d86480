#pragma once

#include "tasks/TaskFilter.h"
#include "tasks/TaskLine.h"

#include <QList>

namespace pelmora::db {
class Database;
}

namespace pelmora::tasks {

// The task row whose analyst the change dialog hands over, copied when it opens.
struct AnalystChangeSubject {
    TaskLine line;
    QString sampleNo;
    QString currentAnalyst; // the analyst box's text of the task list ("ALL" included)
};

// Hands a task line to another analyst: the line's analysts_staff and nothing else (no status,
// date or stamp).
class AnalystChange {
public:
    explicit AnalystChange(db::Database& db) : m_db(db) {}

    // The section of the staff member of that name (names are unique whatever their case); 0 when
    // nobody has the name or the staff member has no section.
    qint64 sectionOfAnalyst(const QString& name);
    // The active staff of the section by name, each with the id that the change writes.
    QList<TaskAnalyst> activeStaffOf(qint64 sectionId);
    // Writes the analyst into the line; false when the line no longer exists.
    bool change(const TaskLine& line, qint64 staffId);

private:
    db::Database& m_db;
};

} // namespace pelmora::tasks
