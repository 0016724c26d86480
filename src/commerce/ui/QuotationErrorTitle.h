#pragma once

#include <QString>

namespace pelmora::commerce::ui {

// The title under which the quotation windows show a failed database action.
inline const QString kQuotationErrorTitle = QStringLiteral("Quotation Error");

} // namespace pelmora::commerce::ui
