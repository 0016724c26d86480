/*
 * Holds idle prepared statements in a vector ordered by when they were kept. Taking one removes
 * it, so no two queries share a statement; keeping appends it.
 */
#include "db/PreparedStatements.h"

#include <algorithm>

namespace pelmora::db {

std::optional<QSqlQuery> PreparedStatements::take(const QString& sql)
{
    for (auto kept = m_kept.rbegin(); kept != m_kept.rend(); ++kept) {
        if (kept->sql == sql) {
            QSqlQuery statement = std::move(kept->statement);
            // A reverse iterator's base() lies one element further on, hence std::next: for the
            // last of three, this erases index 2.
            m_kept.erase(std::next(kept).base());
            return statement;
        }
    }
    return std::nullopt;
}

void PreparedStatements::keep(const QString& sql, QSqlQuery statement)
{
    m_kept.push_back({sql, std::move(statement)});
}

std::vector<QSqlQuery> PreparedStatements::takeOverCapacity()
{
    std::vector<QSqlQuery> oldest;
    // Signed, so 2 kept with capacity 5 gives 0; 5 with capacity 3 gives 2.
    const auto over = std::max<qsizetype>(0, qsizetype(m_kept.size()) - m_capacity);
    for (qsizetype i = 0; i < over; ++i)
        oldest.push_back(std::move(m_kept[i].statement));
    m_kept.erase(m_kept.begin(), m_kept.begin() + over);
    return oldest;
}

std::vector<QSqlQuery> PreparedStatements::takeAll()
{
    std::vector<QSqlQuery> all;
    all.reserve(m_kept.size());
    for (Kept& kept : m_kept)
        all.push_back(std::move(kept.statement));
    m_kept.clear();
    return all;
}

} // namespace pelmora::db
