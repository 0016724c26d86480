/*
 * Sets inv_no on the sample_regis rows matched by flag and batch number, with each value bound and
 * not put into the SQL text. The count is returned only after the commit.
 */
#include "information/InvoiceNumbers.h"

#include "db/Query.h"
#include "db/Transaction.h"

namespace pelmora::information {

qint64 StoreInvoiceNumber(db::Database& db, const QString& regisFlag, const QString& batchNo, const QString& invoiceNo)
{
    db::Transaction transaction(db);
    const qint64 written = db::execute(
        db, QStringLiteral("UPDATE sample_regis SET inv_no = :inv WHERE regis_flag = :flag AND batch_no = :batch"),
        {{QStringLiteral(":inv"), invoiceNo},
         {QStringLiteral(":flag"), regisFlag},
         {QStringLiteral(":batch"), batchNo}});
    transaction.commit();
    return written;
}

} // namespace pelmora::information
