#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace pelmora::db {
class Database;
}

namespace pelmora::masterdata {

// The commodities that a sample type may name: the blank entry (id 0, the placeholder commodity),
// then every active commodity as its code, a blank and its name, by code.
QList<std::pair<qint64, QString>> activeCommodityChoices(db::Database& db);

} // namespace pelmora::masterdata
