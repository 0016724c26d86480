#pragma once

#include "widgets/QueryTableModel.h"

namespace pelmora::commerce::ui {

// The columns of the two template lists of the price-list screen; ownerHeader is "Owner" on the
// template tab and "Update Staff" on the print tab.
inline QList<widgets::QueryColumn> PriceTemplateColumns(const QString& ownerHeader)
{
    return {
        {.field = QStringLiteral("id"),
         .header = QStringLiteral("id"),
         .width = 40,
         .sort = widgets::ListSortType::LongNumber},
        {.field = QStringLiteral("code"), .header = QStringLiteral("Code"), .width = 90},
        {.field = QStringLiteral("default_f"), .header = QStringLiteral("Default"), .width = 60},
        {.field = QStringLiteral("update_d"),
         .header = QStringLiteral("Update Date"),
         .width = 80,
         .sort = widgets::ListSortType::Date},
        {.field = QStringLiteral("update_s"), .header = ownerHeader, .width = 130},
        {.field = QStringLiteral("status"), .header = QStringLiteral("Status"), .width = 60},
    };
}

} // namespace pelmora::commerce::ui
