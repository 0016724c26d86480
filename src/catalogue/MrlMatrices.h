#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::catalogue {

// The MRL matrices as the screens that build samples from them read them: a matrix is offered by
// name while it is active, and found by the country of its currency and its name.
class MrlMatrices {
public:
    explicit MrlMatrices(db::Database& db);

    // The distinct names of the active matrices, in order.
    QStringList activeNames();
    // The active matrix of that name (case ignored) whose currency has that country.
    std::optional<qint64> find(const QString& country, const QString& name);

private:
    db::Database& m_db;
};

} // namespace pelmora::catalogue
