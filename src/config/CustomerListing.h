#pragma once

#include "reporting/ReportBatch.h"

#include <QString>

namespace pelmora::config {

// The customer listing's criteria as the customer tab's boxes show them.
struct CustomerListingFilter {
    QString code{};
    QString name{};
    QString name2{};
    QString contact{};
    QString contact2{};
    QString address{};
    QString address2{};
    QString tel{};
    QString discount{};
    QString comparison{};        // "=", ">", ">=", "<", "<=", "<>"
    QString status{};            // the status box's word
    bool customerLoaded = false; // a customer of the list is shown: its addresses are no criteria
};

// "Master\customer.rpt" selected by the texts given (LIKE, the typed "%" as the listing's "*"), the
// discount with its comparison and always the status, with the criteria named in "periods". A
// discount that is no number selects no customer.
reporting::BatchDocument customerListing(const CustomerListingFilter& filter);

} // namespace pelmora::config
