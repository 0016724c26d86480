/*
 * Works out the next free running numbers of a scope from the numbers already stored, without a
 * counter of its own. allocate checks that the transaction is open, takes the lock of the series
 * and scope, reads the highest number taken, checks how many are left and returns a Run, which
 * turns them into text on request. Nothing is reserved in the database: the numbers are held by
 * the lock until the caller's transaction, which must also insert them, ends.
 */
#include "db/NumberSeries.h"

#include "db/DbError.h"
#include "db/Transaction.h"

#include <algorithm>
#include <limits>

namespace pelmora::db {

namespace {

// Running numbers of a count are stored in integer columns.
constexpr qint64 kLastCount = std::numeric_limits<qint32>::max();
// Codes are texts: their running number may grow as far as a 64-bit number reads safely.
constexpr qint64 kLastCode = 999'999'999'999'999;

bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    // Compares with the ASCII digits, since QChar::isDigit also accepts those of other scripts.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The run of digits that ends a code ("CHEM01-0003" gives "0003"); empty when it ends otherwise.
QString trailingDigits(const QString& code)
{
    qsizetype start = code.size();
    while (start > 0 && code.at(start - 1) >= QLatin1Char('0') && code.at(start - 1) <= QLatin1Char('9'))
        --start;
    return code.mid(start);
}

} // namespace

QString NumberSeries::Run::text(int index) const
{
    // The width is a minimum: with prefix "62/", 5 digits and first 41, index 1 gives "62/00042",
    // while a longer number is written whole. A width of 0 pads nothing.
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

NumberSeries NumberSeries::codes(QString name, int digits, QString takenStatement, int step)
{
    NumberSeries series(std::move(name), digits, std::move(takenStatement));
    series.m_form = Form::Codes;
    // At least 1, because allocate divides by the step and must move past the highest code.
    series.m_step = std::max(step, 1);
    return series;
}

qint64 NumberSeries::last() const
{
    if (m_form == Form::Codes)
        return kLastCode;
    if (m_digits <= 0)
        return kLastCount;
    // Adds a 9 for each digit, so 5 digits give 99999. Up to 18 digits fit in a qint64.
    qint64 last = 0;
    for (int i = 0; i < m_digits; ++i)
        last = last * 10 + 9;
    return last;
}

QString NumberSeries::lockKey(const Scope& scope) const
{
    // Writers exclude each other through this exact text, so those that must not draw at once need
    // the same name and key.
    return QStringLiteral("number series %1 %2").arg(m_name, scope.key);
}

NumberSeries::Run NumberSeries::allocate(Transaction& writing, const Scope& scope, int count) const
{
    const QString operation = QStringLiteral("hand out a %1 (%2)").arg(m_name, scope.key);
    if (!writing.isOpen())
        throw DbError(operation, QStringLiteral("numbers are handed out only inside the transaction that writes them"));
    Run run{scope.prefix, m_digits, 0, 0, m_step};
    // Returns before the lock and the read, so asking for nothing makes no one wait.
    if (count <= 0)
        return run;

    lock(writing, scope);
    // The first number of a scope is 1, whatever the step.
    qint64 next = 1;
    qint64 highest = 0;
    if (m_form == Form::Codes) {
        // With a step of 10 and a highest code of 12 the next is 22; without a usable code it
        // stays 1.
        if (const std::optional<qint64> taken = highestCode(writing, scope)) {
            highest = *taken;
            next = highest + m_step;
        }
    } else {
        highest = highestTaken(writing, scope);
        next = highest + 1;
    }
    // With last 99999 and next 99998, a step of 1 leaves 2. The test for next past last is needed
    // because integer division rounds towards zero: with a step of 10, one past the end would
    // still count as 1 left.
    const qint64 left = next > last() ? 0 : (last() - next) / m_step + 1;
    if (left < count)
        throw SeriesExhausted(operation,
                              QStringLiteral("the series %1 %2 has %3 number(s) left after %4, and %5 were asked for")
                                  .arg(m_name, scope.key)
                                  .arg(left)
                                  .arg(highest)
                                  .arg(count));
    run.first = next;
    run.count = count;
    return run;
}

void NumberSeries::lock(Transaction& writing, const Scope& scope) const
{
    if (!writing.isOpen())
        throw DbError(QStringLiteral("lock the %1 (%2)").arg(m_name, scope.key),
                      QStringLiteral("the transaction is not open"));
    writing.lockSeries(lockKey(scope));
}

qint64 NumberSeries::highestTaken(Transaction& writing, const Scope& scope) const
{
    Query q(writing.database(), m_highestStatement);
    for (const auto& [placeholder, value] : scope.values)
        q.bind(placeholder, value);
    if (m_digits > 0) {
        // Both bounds have the full width, so comparing them as text agrees with comparing them as
        // numbers.
        q.bind(QStringLiteral(":low"), scope.prefix + QString(m_digits, QLatin1Char('0')));
        q.bind(QStringLiteral(":high"), scope.prefix + QString(m_digits, QLatin1Char('9')));
    }
    const std::optional<QVariant> highest = q.scalar();
    if (!highest)
        return 0;

    const QString text = highest->toString();
    const QString running = m_digits > 0 && text.startsWith(scope.prefix) ? text.mid(scope.prefix.size()) : text;
    // A padded number must have the prefix and exactly the series' width: "62/00015" reads as 15,
    // "62/15" is refused.
    const bool readable = m_digits > 0
                              ? text.startsWith(scope.prefix) && running.size() == m_digits && allDigits(running)
                              : allDigits(running);
    // Stops here because a guess at the highest number could hand out one already taken.
    if (!readable)
        throw DbError(QStringLiteral("read the highest %1 (%2)").arg(m_name, scope.key),
                      QStringLiteral("the highest number taken, '%1', is not a number of the series").arg(text));
    return running.toLongLong();
}

std::optional<qint64> NumberSeries::highestCode(Transaction& writing, const Scope& scope) const
{
    Query q(writing.database(), m_highestStatement);
    for (const auto& [placeholder, value] : scope.values)
        q.bind(placeholder, value);
    q.exec();
    std::optional<qint64> highest;
    // Compares the codes as numbers and so reads them all: as text, "LT-GRP9999" would come after
    // "LT-GRP10000".
    while (q.next()) {
        const QString running = trailingDigits(q.text(0).trimmed());
        // Too short, or too long to be a number of the series: written elsewhere, left out.
        if (running.size() >= std::max(m_digits, 1) && running.size() <= 15)
            highest = std::max(highest.value_or(0), running.toLongLong());
    }
    // Empty differs from 0 here: a code ending in 0000 gives 0, and the next is then the step; no
    // usable code makes allocate start at 1.
    return highest;
}

} // namespace pelmora::db
