#pragma once

#include "db/Database.h"

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

namespace pelmora::test {

// Runs a fixture's "INSERT ... RETURNING id" with the given bound values and returns the new id.
qint64 insertedId(db::Database& db, const QString& sql,
                  std::initializer_list<std::pair<QString, QVariant>> values = {});

} // namespace pelmora::test
