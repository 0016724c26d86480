#pragma once

#include <QString>

namespace pelmora::tasks {

// One leaf line of a job as the task screens name it: a line of sample_regis_group (the views'
// flag "g") or of sample_regis_detail, by id.
struct TaskLine {
    qint64 id = 0;
    bool isGroupLine = false;

    // The table that holds the line; one of the two fixed names, never a value typed by a user.
    QString table() const
    {
        return isGroupLine ? QStringLiteral("sample_regis_group") : QStringLiteral("sample_regis_detail");
    }
};

} // namespace pelmora::tasks
