/*
 * Builds and runs the SELECT statements that give a report its records. The constructor first
 * learns the source's columns, and column() checks every group, sort and distinct field against
 * them before its name goes into SQL. statement() joins the source, the condition, the order and
 * the bound values; readRows() and fetchSpooled() run the result, the first handing over row after
 * row, the second passing on the running query. Database errors caught on the way leave through
 * fail() as a ReportError with the report's name.
 */
#include "reporting/RecordSource.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "reporting/ReportError.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>

namespace pelmora::reporting {

namespace {

// The type of a column as the driver reports it; nothing when it tells no number or date (SQLite
// reports dates and computed columns as text).
std::optional<ValueType> columnValueType(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ValueType::Integer;
    case QMetaType::Float:
    case QMetaType::Double:
        return ValueType::Decimal;
    case QMetaType::QDate:
        return ValueType::Date;
    case QMetaType::QDateTime:
        return ValueType::DateTime;
    default:
        return std::nullopt;
    }
}

void execBound(db::Query& q, const BoundSql& sql)
{
    for (const auto& [name, value] : sql.values)
        q.bind(name, value);
    q.exec();
}

} // namespace

RecordSource::RecordSource(db::Database& db, const ReportTemplate& report) : m_db(db), m_report(report)
{
    m_qualifiers << report.source;
    QSqlRecord record;
    if (report.sourceIsQuery) {
        // The condition is false for every row, so the query yields its columns without any
        // records. Its placeholders still need values, and the empty hash makes each parameter
        // take its default.
        BoundSql probe{QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(fromClause()), {}};
        bindParameters(probe, {});
        try {
            db::Query q(m_db, probe.sql);
            execBound(q, probe);
            record = q.raw().record();
        } catch (const db::DbError& e) {
            fail(QStringLiteral("its query cannot run: %1").arg(e.driverText()));
        }
    } else {
        try {
            record = m_db.tableColumns(report.source);
        } catch (const db::DbError& e) {
            fail(QStringLiteral("its columns cannot be read: %1").arg(e.driverText()));
        }
    }
    if (record.isEmpty())
        fail(QStringLiteral("the source %1 does not exist").arg(report.source));
    // m_columns and m_types run in parallel, and readRows() uses the same positions for the values
    // of a row. Lower case lets column() find a name however the template writes it.
    for (int i = 0; i < record.count(); ++i) {
        m_columns << record.fieldName(i).toLower();
        m_types << record.field(i).metaType();
    }
}

// Takes over the columns already read instead of asking the database again, so report must have
// the same source as other. A date that other has already fetched is shared too.
RecordSource::RecordSource(const RecordSource& other, db::Database& db, const ReportTemplate& report)
    : m_db(db), m_report(report), m_columns(other.m_columns), m_types(other.m_types), m_qualifiers(other.m_qualifiers),
      m_today(other.m_today)
{
}

// Always throws, so callers such as column() need no return value after it.
void RecordSource::fail(const QString& problem) const
{
    throw ReportError(m_report.name, problem);
}

QString RecordSource::column(const QString& field) const
{
    // Splits at the last dot: a.b.Total gives the qualifier a.b and the name total. Without a dot
    // the qualifier is empty and is not checked.
    const QString qualifier =
        field.contains(QLatin1Char('.')) ? field.section(QLatin1Char('.'), 0, -2).toLower() : QString();
    const QString name = field.section(QLatin1Char('.'), -1).toLower();
    if (!qualifier.isEmpty() && !m_qualifiers.contains(qualifier))
        fail(QStringLiteral("the field %1 is not a field of %2").arg(field, m_report.source));
    if (!m_columns.contains(name))
        fail(QStringLiteral("the source %1 has no column %2").arg(m_report.source, field));
    return name; // a column name read from the database itself, compared exactly
}

// Unlike column(), this ignores the qualifier and does not fail: an unknown column gives nullopt,
// just as a type that is no number or date does.
std::optional<ValueType> RecordSource::columnType(const QString& field) const
{
    const qsizetype index = m_columns.indexOf(field.section(QLatin1Char('.'), -1).toLower());
    return index < 0 ? std::nullopt : columnValueType(m_types.at(index));
}

QDate RecordSource::serverToday() const
{
    // Asked once and kept, so that a report running past midnight works with one date throughout.
    if (!m_today)
        m_today = m_db.serverNow().date();
    return *m_today;
}

QString RecordSource::fromClause() const
{
    // The source name was checked to be a plain identifier when the template was read.
    if (m_report.sourceIsQuery)
        return QStringLiteral("(%1) %2").arg(m_report.querySql, m_report.source);
    return m_report.source;
}

void RecordSource::bindParameters(BoundSql& sql, const QHash<QString, QVariant>& parameters) const
{
    if (!m_report.sourceIsQuery)
        return;
    for (const ValueDeclaration& p : m_report.parameters) {
        // The word boundary keeps a parameter named from from matching :fromDate. Only names found
        // in the query are bound; a parameter given as null stays null, as the default stands in
        // only for a missing one.
        const QRegularExpression used(QStringLiteral(":%1\\b").arg(p.name));
        if (used.match(m_report.querySql).hasMatch())
            sql.values.append({QLatin1Char(':') + p.name, parameters.value(p.name, p.defaultValue)});
    }
}

// Group columns come first so that the rows of a group arrive together, then the sort keys. The
// remaining columns that mayPrint() allows break ties, so that rows differing in them keep a
// settled order. With a group on region, a descending sort on total and a further column id, the
// terms are region, total DESC and the dialect's term for id.
QString RecordSource::orderBy() const
{
    QStringList terms;
    QStringList ordered;
    for (const GroupDeclaration& g : m_report.groups) {
        ordered << column(g.column);
        terms << ordered.last();
    }
    for (const SortKey& k : m_report.sort) {
        ordered << column(k.column);
        terms << ordered.last() + (k.descending ? QStringLiteral(" DESC") : QString());
    }
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (!ordered.contains(m_columns.at(i)) && m_report.mayPrint(m_columns.at(i)))
            terms << m_db.dialect().orderedAlike(m_columns.at(i), m_types.at(i));
    }
    return terms.join(QStringLiteral(", "));
}

BoundSql RecordSource::statement(const Condition& selection, const QHash<QString, QVariant>& parameters) const
{
    BoundSql where = selection.toSql(*this);
    BoundSql out;
    // One arg() call fills both places, so a percent sign followed by a digit in the query's own
    // text is not taken for a marker.
    out.sql = QStringLiteral("SELECT * FROM %1 WHERE %2").arg(fromClause(), where.sql);
    if (const QString order = orderBy(); !order.isEmpty())
        out.sql += QStringLiteral(" ORDER BY ") + order;
    out.values = where.values;
    // Must follow the assignment above, which would otherwise drop the parameters it appends.
    bindParameters(out, parameters);
    return out;
}

void RecordSource::readRows(const Condition& selection, const QHash<QString, QVariant>& parameters,
                            const std::function<void(const QVariantList&)>& take) const
{
    const BoundSql sql = statement(selection, parameters);
    try {
        db::Query q(m_db, sql.sql);
        execBound(q, sql);
        const int columnCount = int(m_columns.size());
        // One list is refilled for every record, so take must copy what it wants to keep, as
        // fetch() does.
        QVariantList row;
        row.reserve(columnCount);
        while (q.next()) {
            row.clear();
            for (int i = 0; i < columnCount; ++i)
                row << q.value(i);
            take(row);
        }
    } catch (const db::DbError& e) {
        fail(QStringLiteral("the records cannot be read: %1").arg(e.driverText()));
    }
}

QVariantList RecordSource::distinctValues(const QString& field, const Condition& selection,
                                          const QHash<QString, QVariant>& parameters, int limit) const
{
    const QString name = column(field);
    // Starts as the condition alone; its text is then wrapped into the full statement while its
    // bound values stay in place.
    BoundSql sql = selection.toSql(*this);
    sql.sql = QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 ORDER BY %1 LIMIT %4")
                  .arg(name, fromClause(), sql.sql)
                  .arg(limit);
    bindParameters(sql, parameters);
    QVariantList values;
    try {
        db::Query q(m_db, sql.sql);
        execBound(q, sql);
        while (q.next())
            values << q.value(0);
    } catch (const db::DbError& e) {
        fail(QStringLiteral("the records cannot be read: %1").arg(e.driverText()));
    }
    return values;
}

QList<QVariantList> RecordSource::fetch(const Condition& selection, const QHash<QString, QVariant>& parameters) const
{
    QList<QVariantList> rows;
    readRows(selection, parameters, [&](const QVariantList& row) { rows << row; });
    return rows;
}

// Runs the statement here, so that an error in binding or running it is reported at once, and
// hands the query over to FetchedRows with its rows still unread, where fetch() would hold them
// all in memory.
FetchedRows RecordSource::fetchSpooled(const Condition& selection, const QHash<QString, QVariant>& parameters) const
{
    const BoundSql sql = statement(selection, parameters);
    auto query = std::make_unique<db::Query>(m_db, sql.sql);
    try {
        execBound(*query, sql);
    } catch (const db::DbError& e) {
        fail(QStringLiteral("the records cannot be read: %1").arg(e.driverText()));
    }
    return FetchedRows(m_report.name, std::move(query), int(m_columns.size()));
}

} // namespace pelmora::reporting
