#pragma once

#include "changes/ChangeLine.h"

#include <QDate>
#include <QString>
#include <optional>

namespace pelmora::changes {

// The tabs of the change-request window, each a list of its own.
enum class ChangeTab {
    Approved,    // approved and finished lines, to make requests on
    Waiting,     // lines whose request waits
    NotApproved, // denied requests
};

// The job type that stands for every shipment job (every type but "N/A").
inline const QString kShipmentJobTypes = QStringLiteral("MA/SBS");

// What a search of the change-request window asks for. An absent or empty criterion does not
// narrow the search; the job kind, the tab and the request kind always do.
struct ChangeCriteria {
    std::optional<QDate> receivedFrom; // whole days, both included
    std::optional<QDate> receivedTo;
    std::optional<qint64> itemId;
    QString batchNo;       // yy/nnnnn
    QString sampleNo;      // yy-nnnnn
    QString jobType;       // empty for "ALL"; kShipmentJobTypes for every shipment type
    QString analystName;   // empty for "ALL"
    QString regisFlag = QStringLiteral("L");
    ChangeTab tab = ChangeTab::Approved;
    RequestKind kind = RequestKind::Result;
};

} // namespace pelmora::changes
