/*
 * Turns the job kind, month, year and receive dates chosen for a summary into label texts, list
 * items and report conditions. A month, year or date left open is an empty optional, and each
 * label has its own wording for that case. ViewFields then maps the field names of a condition to
 * the columns of one view and throws for a name outside its list.
 */
#include "information/SummaryCriteria.h"

#include "db/Database.h"
#include "reporting/ReportError.h"

namespace pelmora::information {

QString JobKindText(JobKind kind)
{
    switch (kind) {
    case JobKind::JBI:
        return QStringLiteral("JBI");
    case JobKind::JBL:
        return QStringLiteral("JBL");
    case JobKind::All:
        break;
    }
    return QStringLiteral("All");
}

QString JobKindLetter(JobKind kind)
{
    return kind == JobKind::All ? QString() : JobKindText(kind).mid(2, 1);
}

QString MonthName(int month)
{
    static const QStringList names = {
        QStringLiteral("January"),   QStringLiteral("February"), QStringLiteral("March"),    QStringLiteral("April"),
        QStringLiteral("May"),       QStringLiteral("June"),     QStringLiteral("July"),     QStringLiteral("August"),
        QStringLiteral("September"), QStringLiteral("October"),  QStringLiteral("November"), QStringLiteral("December"),
    };
    // value() gives an empty text for an index outside the list, so a month of 0 or 13 yields no
    // name instead of a failed access.
    return names.value(month - 1);
}

QString PeriodLabel(const PeriodLabelStyle& style, const SummaryPeriod& period)
{
    // With the default style, May 2015 keeps the last two digits and reads "May - 15"; with
    // yearDigits 4 it reads "May - 2015".
    const QString year = period.year ? QString::number(*period.year).right(style.yearDigits) : QString();
    if (period.month && period.year)
        return MonthName(*period.month) + style.both + year;
    if (period.month)
        return MonthName(*period.month) + style.monthOnly;
    if (period.year)
        return style.yearOnly + year;
    return style.neither;
}

QStringList YearItems(int serverYear)
{
    QStringList items{QString()};
    // A server year of 2003 gives the empty item, " 2002" and " 2003"; a year before 2002 leaves
    // the empty item alone.
    for (int year = 2002; year <= serverYear; ++year)
        items << QLatin1Char(' ') + QString::number(year);
    return items;
}

QStringList FiscalYearItems(int currentCode)
{
    QStringList items{QString()};
    for (int code = 51; code <= currentCode; ++code)
        items << QLatin1Char(' ') + QString::number(code);
    return items;
}

QString ReceiveRange::captionText() const
{
    // Dereferences without a test, so it may be called just for an end that is set, as the
    // branches below make sure.
    const auto day = [](const std::optional<QDate>& d) { return d->toString(QStringLiteral("dd-MM-yyyy")); };
    if (from && to)
        return QLatin1Char(' ') + day(from) + QStringLiteral(" To ") + day(to);
    if (from)
        return QLatin1Char(' ') + day(from) + QStringLiteral(" To N/A ");
    if (to)
        return QStringLiteral(" N/A To ") + day(to);
    return QStringLiteral(" N/A To N/A ");
}

reporting::Condition ReceiveRange::on(const QString& field) const
{
    const reporting::FieldCondition date = reporting::Selection::field(field);
    if (from && to)
        return date.betweenDays(*from, *to);
    if (from)
        return date.ge(*from);
    // The bound is the start of the next day: with "to" on 31-05-2015, a receipt at 15:00 that day
    // still lies before 01-06-2015.
    if (to)
        return date.lt(to->addDays(1));
    return reporting::Selection::all();
}

ViewFields::ViewFields(db::Database& db, QString view, QStringList columns)
    : m_db(db), m_view(std::move(view)), m_columns(std::move(columns))
{
}

QString ViewFields::column(const QString& field) const
{
    // The field is lowered but the view and column names are not, so both must be handed to the
    // constructor in lower case to match.
    QString name = field.toLower();
    if (name.startsWith(m_view + QLatin1Char('.')))
        name = name.mid(m_view.size() + 1);
    if (!m_columns.contains(name))
        throw reporting::ReportError(m_view, QStringLiteral("no field %1").arg(field));
    return name;
}

QDate ViewFields::serverToday() const
{
    return m_db.serverNow().date();
}

} // namespace pelmora::information
