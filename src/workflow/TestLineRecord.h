#pragma once

#include "workflow/AnalysisLineFields.h"
#include "workflow/TestDetailRecord.h"

namespace pelmora::workflow {

// One analysis line of a sample: a single item (Flag "i") or an item group (Flag "g") holding its
// member items in Details, in display order.
struct TestLineRecord : AnalysisLineFields {
    qint64 ItemId = 0;      // the analysis item, or the item group of a group line
    QString Name;           // name of the item or group
    double PriceGroup = 0;  // catalogue price of the group; for a single item its amount
    QString PirceGroupType; // "Y": charged at the group price (single items too); "N": as the sum of its items
    double Amount = 0;      // price charged for the line
    qint64 CountGroup = 0;  // members of the group in the catalogue; 0 for a single item
    QList<TestDetailRecord> Details;
    QString LabIden;
    std::optional<qint64> LoadedId;
    QString CustomerReference;
    QString Flag;         // "i" single item, "g" item group ("I" on quotation lines)
    QString GroupVisible; // the group's group_visible: "Y" or "N"

    qsizetype DetailCount() const { return Details.size(); }
    bool IsSingleItem() const { return Flag == QLatin1String("i"); }

    bool operator==(const TestLineRecord&) const = default;
};

} // namespace pelmora::workflow
