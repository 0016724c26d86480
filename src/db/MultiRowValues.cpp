#include "db/MultiRowValues.h"

#include <QRegularExpression>

namespace pelmora::db {

namespace {

// Below SQLite's 32,766 bound values and PostgreSQL's 65,535 parameters of a statement, and small
// enough that a statement's text stays short.
constexpr int kValuesPerStatement = 16000;

} // namespace

MultiRowValues::MultiRowValues(QString rowText) : m_rowText(std::move(rowText)) {}

int MultiRowValues::rowsPerStatement(int valuesPerRow)
{
    return qMax(1, kValuesPerStatement / qMax(1, valuesPerRow));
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
