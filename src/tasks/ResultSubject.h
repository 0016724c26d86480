#pragma once

#include "tasks/TaskLine.h"

#include <QDate>
#include <QString>
#include <optional>

namespace pelmora::tasks {

// The task row that the result entry dialog works on, copied from the row when it opens.
struct ResultSubject {
    TaskLine line;
    QString sampleNo;
    QString jobNo; // "JB" + kind + batch number
    QString itemName;
    QString isoText;
    QString statusCode;               // the row's status as listed; the dialog reads the stored one again
    std::optional<QDate> receiveDate; // the job's receive day: no commence date before it
};

} // namespace pelmora::tasks
