#pragma once

#include "workflow/AnalysisLineFields.h"

namespace pelmora::workflow {

// One member item of a group line.
struct TestDetailRecord : AnalysisLineFields {
    qint64 NumericId = 0;       // loading a job: the stored detail row's id; quotations: the member item's id
    QString ItemName;           // item_maintance.name
    qint64 Amount = 0;          // price charged for the item, in whole currency units
    qint64 ItemMaintanceId = 0; // the analysis item

    bool operator==(const TestDetailRecord&) const = default;
};

} // namespace pelmora::workflow
