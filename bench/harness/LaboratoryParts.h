#pragma once

#include "registration/JobSave.h"

#include <QDate>
#include <QList>
#include <QString>
#include <utility>

namespace pelmora::db {
class Database;
}

namespace pelmora::bench {

// What the benchmarks' jobs are made of, read from the generated laboratory: its newest receive
// date, a receptionist and a chemist, a sample type with its commodity, an ISO mark, item lines
// and a group of items.
struct LaboratoryParts {
    QDate receiveDate;
    QString yearPart; // of the sample IDs of the receive date
    qint64 receptionist = 0;
    qint64 chemist = 0;
    qint64 sampleType = 0;
    qint64 commodity = 0;
    qint64 isoMark = 0;
    QList<std::pair<qint64, qint64>> items; // item, method
    qint64 group = 0;
    QList<qint64> members;
};

// Reads the parts, with the first itemLines items (not of the approved-on-entry type) and the
// first groupMembers members of the first group that has as many.
LaboratoryParts readLaboratoryParts(db::Database& db, int itemLines, int groupMembers);

// A new job of kind L of the receive date, by the receptionist, as yet without samples.
registration::JobSaveRequest newJobRequest(const LaboratoryParts& parts);
// A sample of the parts' type and commodity for the chemist, with every item line as the
// registration window sends it: in SE, for the chemist, with the ISO mark.
registration::SampleRecord sampleWithItemLines(const LaboratoryParts& parts, const QString& description);

} // namespace pelmora::bench
