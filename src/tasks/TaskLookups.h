#pragma once

#include "tasks/TaskFilter.h"

#include <QList>
#include <QString>

namespace pelmora::db {
class Database;
}

namespace pelmora::tasks {

// One entry of a filter list: what the box shows and the id it stands for.
struct LookupEntry {
    qint64 id = 0;
    QString text;
};

// The lists of the task screens' filter panels, each read with one query. The boxes add their
// own first entry ("ALL" for the analysts, an empty entry for items and methods).
class TaskLookups {
public:
    explicit TaskLookups(db::Database& db) : m_db(db) {}

    // Every active staff member by name, with the section that the task rights test.
    QList<TaskAnalyst> analysts();
    // Every active analysis item as item name --> method name --> method code --> description
    // ("..." when it has none), in the order of those texts.
    QList<LookupEntry> items();
    // Every method, active or not, as code --> name, in that order.
    QList<LookupEntry> methods();
    // Every active accreditation mark by short name, as short name + "(" + specify mark + ")".
    QList<LookupEntry> activeIsoMarks();

private:
    QList<LookupEntry> entries(const QString& sql);

    db::Database& m_db;
};

} // namespace pelmora::tasks
