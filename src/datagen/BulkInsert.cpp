/*
 * Gathers rows and writes them with INSERT statements of many rows each. add converts the values
 * and appends them to one flat list, and a full list is sent at once. The caller has to end with
 * flush, because the destructor does not send what is left.
 */
#include "datagen/BulkInsert.h"

#include "db/Database.h"
#include "db/PositionalStatement.h"

namespace pelmora::datagen {

namespace {

// SQLite looks every placeholder of a statement up in a list while it prepares it, so that very
// large statements cost more than they save; a thousand values per statement is past the gain.
constexpr int kValuesPerStatement = 1000;
constexpr int kMaxRowsPerStatement = 200;

} // namespace

// Needs at least one column. With 8 columns a statement takes 1000 / 8 = 125 rows; with 3 the
// result of 333 is cut to 200.
BulkInsert::BulkInsert(db::Database& db, QString table, QStringList columns)
    : m_db(db), m_table(std::move(table)), m_columns(std::move(columns)),
      m_rowsPerStatement(qBound(1, kValuesPerStatement / int(m_columns.size()), kMaxRowsPerStatement))
{
    m_pending.reserve(m_rowsPerStatement * m_columns.size());
}

BulkInsert::~BulkInsert() = default;

void BulkInsert::add(std::initializer_list<QVariant> row)
{
    Q_ASSERT(qsizetype(row.size()) == m_columns.size());
    for (const QVariant& value : row)
        m_pending.append(m_db.dialect().toDb(value));
    ++m_rows;
    if (m_pending.size() == m_rowsPerStatement * m_columns.size()) {
        send(m_rowsPerStatement);
    }
}

void BulkInsert::flush()
{
    if (!m_pending.isEmpty())
        send(int(m_pending.size() / m_columns.size()));
}

QString BulkInsert::statement(int rows) const
{
    // Two rows of columns a and b give "(a, b) VALUES (?,?),(?,?)".
    const QString one =
        QLatin1Char('(') + QStringList(m_columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(m_table, m_columns.join(QStringLiteral(", ")), QStringList(rows, one).join(QLatin1Char(',')));
}

void BulkInsert::send(int rows)
{
    // Parents go first, so that rows referring to theirs find them written.
    for (BulkInsert* parent : std::as_const(m_parents))
        parent->flush();
    std::unique_ptr<db::PositionalStatement> partial;
    db::PositionalStatement* insert = nullptr;
    // The full-size statement is prepared once and reused; a shorter one lives only for this call.
    if (rows == m_rowsPerStatement && m_full) {
        insert = m_full.get();
    } else {
        auto prepared = std::make_unique<db::PositionalStatement>(m_db, statement(rows),
                                                                  QStringLiteral("write the rows of %1").arg(m_table));
        insert = prepared.get();
        if (rows == m_rowsPerStatement)
            m_full = std::move(prepared);
        else
            partial = std::move(prepared);
    }
    for (int i = 0; i < m_pending.size(); ++i)
        insert->bind(i, m_pending.at(i));
    insert->exec();
    // Reached only after success, so rows stay pending if exec throws.
    m_pending.clear();
}

} // namespace pelmora::datagen
