#pragma once

#include "reporting/Condition.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::db {
class Database;
}

// The criteria that the summary reports of the information window share: job kind, month and
// year, the receive-date range, and the labels that the printed summaries show for them.
namespace pelmora::information {

enum class JobKind { All, JBI, JBL };

// "All", "JBI" or "JBL".
QString JobKindText(JobKind kind);
// The job series letter of the kind ("I", "L"); empty for All.
QString JobKindLetter(JobKind kind);

// "January" to "December" for 1 to 12.
QString MonthName(int month);

// A month and a year chosen in the report lists; either may be left open.
struct SummaryPeriod {
    std::optional<int> month; // 1 to 12
    std::optional<int> year;  // four digits
};

// How a printed summary names its period, by which of month and year are chosen:
// month + both + year, month + monthOnly, yearOnly + year, neither.
struct PeriodLabelStyle {
    QString both = QStringLiteral(" - ");
    QString monthOnly = QStringLiteral("- N/A");
    QString yearOnly = QStringLiteral("N/A - ");
    QString neither = QStringLiteral("N/A - N/A");
    int yearDigits = 2; // 2: the last two digits of the year; 4: the whole year
};
QString PeriodLabel(const PeriodLabelStyle& style, const SummaryPeriod& period);

// The items of the year lists: "" then " 2002" up to the server's year.
QStringList YearItems(int serverYear);
// The items of the fiscal-year list: "" then " 51" up to the current code.
QStringList FiscalYearItems(int currentCode);

// A receive-date range with either end open; the day of "to" is included whole.
struct ReceiveRange {
    std::optional<QDate> from;
    std::optional<QDate> to;

    // " 01-05-2015 To 31-05-2015", " 01-05-2015 To N/A ", " N/A To 31-05-2015", " N/A To N/A ".
    QString captionText() const;
    // from <= field < to + 1 day, each end only when given.
    reporting::Condition on(const QString& field) const;
};

// Resolves the fields of a condition over one view ("view.column" or "column") to its columns, so
// that a report's selection also serves as the WHERE of the counts printed with it.
class ViewFields : public reporting::FieldResolver {
public:
    ViewFields(db::Database& db, QString view, QStringList columns);
    QString column(const QString& field) const override;
    QDate serverToday() const override;

private:
    db::Database& m_db;
    QString m_view;
    QStringList m_columns;
};

} // namespace pelmora::information
