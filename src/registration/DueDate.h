#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <functional>

namespace pelmora::db {
class Database;
}

// The due date of a job: a number of working days after the receive date. Sundays and the days of
// the holiday table are not working days; Saturdays are.
namespace pelmora::registration {

// The number that a text starts with, as a days box holds it: leading blanks skipped, digits with
// at most one point ("2.5" gives 2.5, "1.2.3" gives 1.2, "" and "." give 0).
double LeadingNumber(const QString& text);

// The holidays from a given day on, read in one query.
class HolidayCalendar {
public:
    HolidayCalendar() = default;
    explicit HolidayCalendar(QSet<QDate> holidays) : m_holidays(std::move(holidays)) {}

    static HolidayCalendar from(db::Database& db, const QDate& firstDay);

    bool isHoliday(const QDate& day) const { return m_holidays.contains(day); }

private:
    QSet<QDate> m_holidays;
};

// Counts the days one by one from the day after the receive date; every counted day that is a
// Sunday or a holiday moves on to the next working day. A count below 1 gives the receive date
// itself; 2.5 counts two days.
QDate DueDateAfter(const QDate& received, double workingDays, const HolidayCalendar& holidays);

} // namespace pelmora::registration
