#pragma once

#include "datagen/Catalogue.h"

namespace pelmora::db {
class Database;
}

namespace pelmora::datagen {

// The catalogue of a database's own master data (active staff, customers, sample types, items,
// groups, MRL matrices, ISO marks, holidays), for jobs generated on top of it. Throws DbError
// when it lacks what a job needs: a receptionist, a certificate officer, a lab manager, an
// assistant general manager, an analyst, a customer, a sample type and an item.
Catalogue ReadStoredCatalogue(db::Database& db);

} // namespace pelmora::datagen
