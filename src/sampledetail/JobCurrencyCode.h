#pragma once

#include <QString>

namespace pelmora::db {
class Database;
}

namespace pelmora::sampledetail {

// The code of the currency the job's fees are shown in: its own currency, or "THB" when it has no
// usable exchange rate; "" when it has a rate but no currency (or its currency row is gone).
QString JobCurrencyCode(db::Database& db, qint64 jobId);

} // namespace pelmora::sampledetail
