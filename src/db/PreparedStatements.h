#pragma once

#include <QSqlQuery>
#include <QString>
#include <optional>
#include <vector>

namespace pelmora::db {

// The prepared statements of one connection that no query holds at the moment, kept by their SQL
// for the next query of the same text. PostgreSQL prepares a statement (parses it and expands its
// views) in a round trip of its own and frees it in another: a list that a screen fills again and
// again (every decision, every tab) runs its statement without either. The least recently kept
// ones are given back when more than the capacity are kept.
class PreparedStatements {
public:
    // A capacity of 0 keeps nothing (SQLite, where preparing is a call within the process).
    explicit PreparedStatements(qsizetype capacity) : m_capacity(capacity) {}

    // Whether statements are kept at all.
    bool keepsAny() const { return m_capacity > 0; }
    // The kept statement of this text, now the caller's; nothing when none is kept.
    std::optional<QSqlQuery> take(const QString& sql);
    // Keeps a statement whose query has ended, without values (only where keepsAny()).
    void keep(const QString& sql, QSqlQuery statement);
    // The least recently kept statements beyond the capacity, for the caller to free.
    std::vector<QSqlQuery> takeOverCapacity();
    // Every kept statement, for the caller to free; none is kept after.
    std::vector<QSqlQuery> takeAll();

private:
    struct Kept {
        QString sql;
        QSqlQuery statement;
    };
    qsizetype m_capacity;
    std::vector<Kept> m_kept; // least recently kept first
};

} // namespace pelmora::db
