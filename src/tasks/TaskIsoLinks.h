#pragma once

#include "tasks/TaskLine.h"

#include <QList>
#include <QString>

namespace pelmora::db {
class Database;
}

namespace pelmora::tasks {

// A task line with the job it belongs to, whose scope its marks take.
struct IsoLinkTarget {
    TaskLine line;
    qint64 jobId = 0;
};

// Replaces the ISO marks of every line by the marks of the id list ("" removes them all) and sets
// the line's scope to its job's, in one transaction.
void LinkIsoMarks(db::Database& db, const QList<IsoLinkTarget>& lines, const QString& isoIds);

} // namespace pelmora::tasks
