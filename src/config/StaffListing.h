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
    std::optional<qint64> sectionId{};  // the section entry shown; none when the text is no entry
    QString status{};                   // the status box's word
};

// "Master\staff.rpt" selected by the given code and name (LIKE, the typed "%" as the listing's
// "*"), group, section and always the status, with the criteria named in "periods". The system
// accounts are listed too.
reporting::BatchDocument staffListing(const StaffListingFilter& filter);

} // namespace pelmora::config
