#include "db/NumberSeries.h"

#include "db/DbError.h"
#include "db/Transaction.h"

#include <limits>

namespace pelmora::db {

namespace {

// Running numbers of a count are stored in integer columns.
constexpr qint64 kLastCount = std::numeric_limits<qint32>::max();

bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

QString NumberSeries::Run::text(int index) const
{
    return prefix + QStringLiteral("%1").arg(number(index), digits, 10, QLatin1Char('0'));
}

QStringList NumberSeries::Run::texts() const
{
    QStringList texts;
    texts.reserve(count);
    for (int i = 0; i < count; ++i)
        texts.append(text(i));
    return texts;
}

NumberSeries::NumberSeries(QString name, int digits, QString highestStatement)
    : m_name(std::move(name)), m_digits(digits), m_highestStatement(std::move(highestStatement))
{
}

qint64 NumberSeries::last() const
{
    if (m_digits <= 0)
        return kLastCount;
    qint64 last = 0;
    for (int i = 0; i < m_digits; ++i)
        last = last * 10 + 9;
    return last;
}

QString NumberSeries::lockKey(const Scope& scope) const
{
    return QStringLiteral("number series %1 %2").arg(m_name, scope.key);
}

NumberSeries::Run NumberSeries::allocate(Transaction& writing, const Scope& scope, int count) const
{
    const QString operation = QStringLiteral("hand out a %1 (%2)").arg(m_name, scope.key);
    if (!writing.isOpen())
        throw DbError(operation, QStringLiteral("numbers are handed out only inside the transaction that writes them"));
    Run run{scope.prefix, m_digits, 0, 0};
    if (count <= 0)
        return run;

    lock(writing, scope);
    const qint64 highest = highestTaken(writing, scope);
    if (highest > last() - count)
        throw SeriesExhausted(operation, QStringLiteral("the series %1 %2 has %3 number(s) left after %4, and %5 were asked for")
                                     .arg(m_name, scope.key)
                                     .arg(last() - highest)
                                     .arg(highest)
                                     .arg(count));
    run.first = highest + 1;
    run.count = count;
    return run;
}

void NumberSeries::lock(Transaction& writing, const Scope& scope) const
{
    if (!writing.isOpen())
        throw DbError(QStringLiteral("lock the %1 (%2)").arg(m_name, scope.key), QStringLiteral("the transaction is not open"));
    writing.lockSeries(lockKey(scope));
}

qint64 NumberSeries::highestTaken(Transaction& writing, const Scope& scope) const
{
    Query q(writing.database(), m_highestStatement);
    for (const auto& [placeholder, value] : scope.values)
        q.bind(placeholder, value);
    if (m_digits > 0) {
        q.bind(QStringLiteral(":low"), scope.prefix + QString(m_digits, QLatin1Char('0')));
        q.bind(QStringLiteral(":high"), scope.prefix + QString(m_digits, QLatin1Char('9')));
    }
    const std::optional<QVariant> highest = q.scalar();
    if (!highest)
        return 0;

    const QString text = highest->toString();
    const QString running = m_digits > 0 && text.startsWith(scope.prefix) ? text.mid(scope.prefix.size()) : text;
    const bool readable = m_digits > 0 ? text.startsWith(scope.prefix) && running.size() == m_digits && allDigits(running)
                                       : allDigits(running);
    if (!readable)
        throw DbError(QStringLiteral("read the highest %1 (%2)").arg(m_name, scope.key),
                      QStringLiteral("the highest number taken, '%1', is not a number of the series").arg(text));
    return running.toLongLong();
}

} // namespace pelmora::db
