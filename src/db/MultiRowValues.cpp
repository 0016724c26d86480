#include "db/MultiRowValues.h"

#include <QRegularExpression>

namespace pelmora::db {

namespace {

// Below PostgreSQL's 65,535 parameters of a statement, and small enough that a statement's text
// stays short.
constexpr int kPostgresValuesPerStatement = 16000;
// SQLite looks each named value of a statement up among those before it while it prepares the
// statement, a cost that grows with the square of the values: statements of about a thousand
// values, but never fewer than 50 rows, so that many rows still go in few statements.
constexpr int kSqliteValuesPerStatement = 1000;
constexpr int kSqliteFewestRowsPerStatement = 50;

} // namespace

MultiRowValues::MultiRowValues(QString rowText) : m_rowText(std::move(rowText)) {}

int MultiRowValues::rowsPerStatement(const Dialect& dialect, int valuesPerRow)
{
    valuesPerRow = qMax(1, valuesPerRow);
    if (dialect.isPostgres())
        return qMax(1, kPostgresValuesPerStatement / valuesPerRow);
    return qMax(kSqliteFewestRowsPerStatement, kSqliteValuesPerStatement / valuesPerRow);
}

QString MultiRowValues::text(int rows) const
{
    static const QRegularExpression placeholder(QStringLiteral("(?<!:)(:[A-Za-z_][A-Za-z0-9_]*)"));
    QString text;
    text.reserve((m_rowText.size() + 16) * rows);
    for (int row = 0; row < rows; ++row) {
        if (row > 0)
            text += QStringLiteral(", ");
        QString numbered = m_rowText;
        text += numbered.replace(placeholder, QStringLiteral("\\1_%1").arg(row));
    }
    return text;
}

} // namespace pelmora::db
