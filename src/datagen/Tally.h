#pragma once

#include <QList>
#include <QString>

namespace pelmora::datagen {

// Rows written per table, in the order in which the tables were first written.
class Tally {
public:
    void add(const QString& table, qint64 rows)
    {
        for (auto& [name, count] : m_tables) {
            if (name == table) {
                count += rows;
                return;
            }
        }
        m_tables.append({table, rows});
    }
    const QList<std::pair<QString, qint64>>& tables() const { return m_tables; }
    qint64 total() const
    {
        qint64 sum = 0;
        for (const auto& entry : m_tables)
            sum += entry.second;
        return sum;
    }

private:
    QList<std::pair<QString, qint64>> m_tables;
};

} // namespace pelmora::datagen
