#pragma once

#include <QString>

namespace pelmora::db {
class Database;
}

namespace pelmora::information {

// Writes the invoice number, as typed, on the job of the kind ('L' or 'I') and batch number given,
// in one transaction. Returns the number of jobs written (0 when no job has that kind and number).
qint64 StoreInvoiceNumber(db::Database& db, const QString& regisFlag, const QString& batchNo, const QString& invoiceNo);

} // namespace pelmora::information
