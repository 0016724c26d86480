#pragma once

#include "workflow/MasterTable.h"

#include <QStringList>

namespace pelmora::db {
class Database;
}

namespace pelmora::catalogue {

// The lists behind the list boxes of the MANAGE MRL screen.

// The active currencies by country: (currency id, country).
workflow::MasterChoices mrlCountryChoices(db::Database& db);
// The active items as name + " --> " + code, in that order: (item name, shown text).
workflow::MasterChoices mrlPrintItemChoices(db::Database& db);
// The distinct names of all MRL matrices, in order (a name that several countries share once).
QStringList mrlMatrixNames(db::Database& db);

} // namespace pelmora::catalogue
