#pragma once

#include "reporting/ReportBatch.h"

#include <QList>
#include <QString>

namespace pelmora::documents {

// The boxes of the bodies tab that its listing is selected by.
struct IsoBodyListingFilter {
    QString name{};
    QString shortName{};
    QString specifyMark{};
    QString status{};
};

// "Master\iso_master.rpt": the bodies whose name, short name and specify mark match the patterns
// as typed ("%" any run of characters), and whose status is "Active" exactly or else any other;
// the header "periods" names the filters.
reporting::BatchDocument isoBodyListing(const IsoBodyListingFilter& filter);

// "Master\iso_item.rpt": the marked items found by the tab's lists (their ids); periods names the
// lists that were used and, with ticked bodies, " Iso ".
struct IsoItemListingHeader {
    QString method;
    QString itemCode;
    QString itemName;
    bool byBodies = false;
};
reporting::BatchDocument isoItemListing(const QList<qint64>& itemIds, const IsoItemListingHeader& header);

} // namespace pelmora::documents
