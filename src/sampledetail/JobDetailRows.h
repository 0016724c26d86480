#pragma once

#include "sampledetail/JobDetail.h"

#include <QList>
#include <QStringList>

namespace pelmora::sampledetail {

// The two detail lists of a sample.
enum class JobDetailColumns {
    // The sample detail window: description, customer reference (hidden), sample ID, item name,
    // method, analyst, price, status, approved by. Analysts as ProperCaseName.
    SampleDetail,
    // The older detail list of the task screens: the same without "Approved By". Analysts as
    // ProperCase.
    OlderList,
};

// The first character raised, the rest lowered: "ANNA MARIA" gives "Anna maria".
QString ProperCaseName(const QString& name);

// The rows of a list, one text per column: each line, and under a group line its detail lines.
// The sample's description, customer reference and sample ID stand on its first row only. A line
// with detail lines shows neither status nor approver; "N/A" as method or analyst is hidden on
// line rows only; prices read "#,###.00" (0 gives ".00"), empty for no amount, " " on detail rows.
QList<QStringList> JobDetailRows(const JobDetailSample& sample, JobDetailColumns columns);

} // namespace pelmora::sampledetail
