#pragma once

#include "changes/ChangeLine.h"
#include "tasks/TaskLookups.h"

#include <QList>
#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::changes {

// The lookups of the change-request screens beyond the task screens' lists.
class ChangeLookups {
public:
    explicit ChangeLookups(db::Database& db) : m_db(db) {}

    // Every method as name + "-->" + code, in the order of those texts.
    QList<tasks::LookupEntry> methodsByName();
    // One method as name + "-->" + code; nothing for an id that names no method.
    std::optional<QString> methodByName(qint64 id);
    // The default unit (mdlunit) of the line's analysis item; nothing when the line has no item
    // row, an empty text when the item has no default unit.
    std::optional<QString> defaultUnit(const ChangeLineRef& line);

private:
    db::Database& m_db;
};

} // namespace pelmora::changes
