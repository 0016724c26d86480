/*
 * Supplies the parts of a due date: LeadingNumber reads the count of days from a text,
 * HolidayCalendar loads the holidays from a first day on, and DueDateAfter steps through the
 * calendar with both.
 */
#include "registration/DueDate.h"

#include "db/Query.h"

namespace pelmora::registration {

double LeadingNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    QString number;
    bool point = false;
    for (const QChar c : trimmed) {
        // isDigit() also accepts digits of other scripts; the bound keeps to ASCII.
        if (c.isDigit() && c.unicode() < 128)
            number.append(c);
        else if (c == QLatin1Char('.') && !point) {
            point = true;
            number.append(c);
        } else
            break;
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

HolidayCalendar HolidayCalendar::from(db::Database& db, const QDate& firstDay)
{
    db::Query q(db, QStringLiteral("SELECT holiday FROM holiday WHERE holiday >= :first"));
    q.bind(QStringLiteral(":first"), firstDay).exec();
    QSet<QDate> days;
    while (q.next())
        days.insert(q.date(0));
    return HolidayCalendar(std::move(days));
}

QDate DueDateAfter(const QDate& received, double workingDays, const HolidayCalendar& holidays)
{
    QDate day = received;
    for (qint64 counted = 1; counted <= workingDays; ++counted) {
        day = day.addDays(1);
        // Received on a Friday, 2 days, no holidays: Saturday counts as 1, then Sunday is passed
        // over and Monday counts as 2.
        while (day.dayOfWeek() == Qt::Sunday || holidays.isHoliday(day))
            day = day.addDays(1);
    }
    return day;
}

} // namespace pelmora::registration
