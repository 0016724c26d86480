#pragma once

#include <QDate>
#include <QString>

namespace pelmora::db {
class Transaction;
}

namespace pelmora::commerce {

// The next quotation number of the quotation date's fiscal year, "yy/nnnnn" (the year that began
// on 1 April 2015 is "62"), handed out inside the transaction that writes it.
QString NextQuotationNo(db::Transaction& writing, const QDate& quotationDate);

} // namespace pelmora::commerce
