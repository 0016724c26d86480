#pragma once

#include "db/Query.h"

namespace pelmora::commerce {

// The quotations of the reference picker: number, date and customer name (empty without a
// customer). Without patterns every quotation, highest number first; the search narrows by the
// number and the customer's name as LIKE patterns taken as typed (trimmed, nothing added, case not
// regarded) and keeps no order. Executed, for a QueryTableModel: qt_no, qt_date, customer.
db::Query listQuotations(db::Database& db);
db::Query searchQuotations(db::Database& db, const QString& numberPattern, const QString& customerPattern);

} // namespace pelmora::commerce
