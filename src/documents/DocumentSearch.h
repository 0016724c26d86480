#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
class Query;
}

namespace pelmora::documents {

enum class DetectedFilter { All, Detected, NotDetected };

// What the document list is searched by; an empty criterion adds no condition.
struct DocumentFilter {
    QString batchText; // part of a batch number, matched anywhere in it
    QString sampleNo;  // yy-nnnnn, exactly
    std::optional<qint64> methodId;
    std::optional<qint64> typeId;
    DetectedFilter detected = DetectedFilter::All;
    std::optional<qint64> creatorId; // who filed the document
    std::optional<QDate> filedMonth; // any day of the month filed
};

// The live documents reached through a link whose sample has a job line, newest first, with
// mask ("#" when detected), id, method_code, type, detected, file_name, system_staff (the
// creator's name), system_date and sample_no. One query, executed.
db::Query searchDocuments(db::Database& db, const DocumentFilter& filter);

} // namespace pelmora::documents
