#include "db/MultiRowValues.h"

#include "db/DbError.h"

#include <QRegularExpression>

namespace pelmora::db {

namespace {

// Below SQLite's 32,766 bound values and PostgreSQL's 65,535 parameters of a statement, and small
// enough that a statement's text stays short.
constexpr int kValuesPerStatement = 16000;

} // namespace

MultiRowValues::MultiRowValues(const QString& rowText)
{
    // A placeholder is a colon and a name; "::" is PostgreSQL's cast.
    static const QRegularExpression placeholder(QStringLiteral("(?<!:):[A-Za-z_][A-Za-z0-9_]*"));
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(rowText)) {
        m_rowText += QStringView(rowText).mid(copied, match.capturedStart() - copied);
        m_rowText += QLatin1Char('?');
        m_placeholders.append(match.captured());
        copied = match.capturedEnd();
    }
    m_rowText += QStringView(rowText).mid(copied);
}

int MultiRowValues::rowsPerStatement(int valuesPerRow)
{
    return qMax(1, kValuesPerStatement / qMax(1, valuesPerRow));
}

QString MultiRowValues::text(int rows) const
{
    QString text;
    text.reserve((m_rowText.size() + 2) * rows);
    for (int row = 0; row < rows; ++row) {
        if (row > 0)
            text += QStringLiteral(", ");
        text += m_rowText;
    }
    return text;
}

MultiRowValues::Row& MultiRowValues::Row::bind(const QString& placeholder, const QVariant& value)
{
    const QStringList& placeholders = m_values.m_placeholders;
    const qsizetype first = qsizetype(m_row) * placeholders.size();
    bool found = false;
    for (qsizetype at = 0; at < placeholders.size(); ++at) {
        if (placeholders[at] == placeholder) {
            m_query.bindAt(first + at, value);
            found = true;
        }
    }
    if (!found)
        throw DbError(QStringLiteral("bind a row's values"), QStringLiteral("the row has no placeholder %1").arg(placeholder));
    return *this;
}

} // namespace pelmora::db
