#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace pelmora::db {
class SqlConditions;
}

namespace pelmora::changes {

// The job type that stands for every shipment job (every type but "N/A").
inline const QString kShipmentJobTypes = QStringLiteral("MA/SBS");

// What the search panel of the change-request screens asks for. An absent or empty criterion does
// not narrow the search; the job kind always does.
struct RequestSearch {
    std::optional<QDate> receivedFrom; // whole days, both included
    std::optional<QDate> receivedTo;
    std::optional<qint64> itemId;
    QString batchNo;     // yy/nnnnn, as the box shows it
    QString sampleNo;    // yy-nnnnn, as the box shows it
    QString jobType;     // empty for "ALL"; kShipmentJobTypes for every shipment type
    QString analystName; // empty for "ALL"
    QString regisFlag = QStringLiteral("L");
};

// Adds the search's conditions, with bound values, on the columns of the change-request views
// under the alias v (receive_date, test_item_id, job_batch_no, sample_no, ma_sbs, analysts_staff,
// regis_flag). Receive days are whole days: [from, to + 1 day).
void addSearchConditions(db::SqlConditions& where, const RequestSearch& search);

} // namespace pelmora::changes
