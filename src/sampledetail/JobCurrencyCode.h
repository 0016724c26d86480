#pragma once

#include <QString>

namespace pelmora::db {
class Database;
}

namespace pelmora::sampledetail {

// The code of the job's currency, "" when the job has none (or its currency row is gone).
QString JobCurrencyCode(db::Database& db, qint64 jobId);

} // namespace pelmora::sampledetail
