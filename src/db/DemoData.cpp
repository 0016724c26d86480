#include "db/DemoData.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace pelmora::db {

void DemoData::load(Database& db)
{
    Transaction tx(db);
    tx.commit();
}

bool DemoData::isLoaded(Database&)
{
    return false;
}

} // namespace pelmora::db
