#pragma once

#include <QString>

// The item categories (table item_type) that the program itself relies on.
namespace pelmora::workflow {

// The id of the category whose items are approved automatically when their assignment is approved.
inline constexpr qint64 kAutoApprovedItemTypeId = 23;
// The name of the category that every item group carries.
inline const QString kGroupingItemType = QStringLiteral("Grouping");

} // namespace pelmora::workflow
