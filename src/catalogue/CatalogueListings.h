#pragma once

#include "reporting/ReportBatch.h"

#include <QString>
#include <optional>

namespace pelmora::catalogue {

// The filtered listings of the catalogue's tabs, each a report of the "Master" folder with its selection and
// the formula field "periods", which names the filters used ("Group Item Name : rice; Status :
// Active;"). A filtered listing takes the boxes of its tab as they are shown: a text box that holds
// anything, blanks included, filters (a few boxes only once they hold more than blanks), LIKE
// patterns keep the typed "%" as the listing's wildcard "*", a list box filters by the entry it
// shows (by nothing at all when its text is no entry), and the status always filters. Listings
// print even when no row is selected.

struct GroupListingFilter {
    QString name{};
    QString staff{};
    QString method{};
    std::optional<qint64> methodId{}; // the method entry shown; none when the text is no entry
    QString description{};
    QString status{}; // the status box's word
};

struct ItemListingFilter {
    QString name{};
    QString staff{};
    QString itemType{};
    QString method{};
    std::optional<qint64> methodId{};
    QString description{};
    QString code{}; // the code pattern of the search
    QString status{};
};

struct MethodListingFilter {
    QString code{};
    QString name{};
    QString shortName{};
    QString denote{};
    QString instrument{};
    std::optional<qint64> instrumentId{};
    QString detail{}; // compared whole
    QString status{};
};

reporting::BatchDocument groupListing(const GroupListingFilter& filter);
reporting::BatchDocument itemListing(const ItemListingFilter& filter);
reporting::BatchDocument methodListing(const MethodListingFilter& filter);

} // namespace pelmora::catalogue
