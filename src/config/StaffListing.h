#pragma once

#include "reporting/ReportBatch.h"

#include <QString>
#include <optional>

namespace pelmora::config {

// The staff listing's criteria as the staff tab's boxes show them.
struct StaffListingFilter {
    QString code{};
    QString name{};
    QString groupText{};
    QString sectionText{};
    std::optional<qint64> sectionId{}; // the section entry shown; none when the text is no entry
    QString status{};                  // the status box's word
    bool systemAccounts = false;       // the accounts ADMIN and N/A are listed (the administrator's search)
};

// "Master\staff.rpt" selected by the given code and name (LIKE, the typed "%" as the listing's
// "*"), group, section and always the status, with the criteria named in "periods". It lists the
// system accounts only where the staff search lists them.
reporting::BatchDocument staffListing(const StaffListingFilter& filter);

} // namespace pelmora::config
