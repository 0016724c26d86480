#include "widgets/ListColumns.h"

#include "db/Query.h"
#include "widgets/TextHash.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

namespace pelmora::widgets {

namespace {

// The place of NULL in every column.
constexpr quint32 kNull = 0;

// The texts a column remembers while it reads, with their places: enough for the codes, names,
// statuses and dates of a long list; a column of texts that rarely repeat (results, sample
// numbers) keeps the first ones and a value for each further cell.
constexpr qsizetype kRememberedTexts = 4096;

// What a column remembers while rows are appended: the place of the value of the row before, and
// that value as the result gave it where the column reads it otherwise (a date stored as text);
// the texts met before, kept so that their keys can read them in place.
struct ColumnReading {
    quint32 previousAt = kNull;
    QVariant previousAsRead;
    QHash<TextKey, quint32> texts;
    std::vector<QString> keptTexts;
};

const QString& textOf(const QVariant& value)
{
    return *static_cast<const QString*>(value.constData());
}

bool isText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

bool sameValue(const QVariant& value, const QVariant& previous)
{
    if (value.typeId() != previous.typeId())
        return false;
    return isText(value) ? sameText(textOf(value), textOf(previous)) : value == previous;
}

bool readsAsStored(ListSortType type)
{
    return type != ListSortType::Date && type != ListSortType::Time;
}

// A stored value as the column reads it: dates come back as text from SQLite.
QVariant typed(const QVariant& value, ListSortType type)
{
    if (type == ListSortType::Date && isText(value) && textOf(value).size() == 10) {
        const QDate date = QDate::fromString(textOf(value), Qt::ISODate);
        return date.isValid() ? QVariant(date) : value;
    }
    if (type == ListSortType::Date || type == ListSortType::Time) {
        const QDateTime dateTime = db::Query::toDateTime(value);
        return dateTime.isValid() ? QVariant(dateTime) : value;
    }
    return value;
}

quint32 added(std::vector<QVariant>& distinct, QVariant value)
{
    distinct.push_back(std::move(value));
    return quint32(distinct.size() - 1);
}

// The place of a value read from the result among the column's values; a value met before in the
// row above, or a text met before in the column, takes the place it has.
quint32 placeOf(QVariant value, ListSortType type, std::vector<QVariant>& distinct, ColumnReading& reading)
{
    if (value.isNull())
        return kNull;
    const bool asStored = readsAsStored(type);
    if (sameValue(value, asStored ? distinct[reading.previousAt] : reading.previousAsRead))
        return reading.previousAt;
    quint32 at = kNull;
    if (isText(value)) {
        const auto read = reading.texts.constFind(TextKey{textOf(value)});
        if (read != reading.texts.cend()) {
            at = *read;
        } else {
            const bool remembered = reading.texts.size() < kRememberedTexts;
            if (remembered)
                reading.keptTexts.push_back(textOf(value));
            at = added(distinct, asStored ? std::move(value) : typed(value, type));
            if (remembered)
                reading.texts.insert(TextKey{reading.keptTexts.back()}, at);
        }
    } else {
        at = added(distinct, asStored ? std::move(value) : typed(value, type));
    }
    if (!asStored)
        reading.previousAsRead = std::move(value);
    reading.previousAt = at;
    return at;
}

} // namespace

void ListColumns::reset(qsizetype width)
{
    m_columns.resize(std::size_t(width));
    for (Column& column : m_columns) {
        column.distinct.clear();
        column.distinct.emplace_back();
        column.rows.clear();
    }
    m_rows = 0;
}

void ListColumns::append(db::Query& query, const QList<ListSortType>& types)
{
    const int before = m_rows;
    std::vector<ColumnReading> readings(m_columns.size());
    try {
        while (query.next()) {
            for (std::size_t i = 0; i < m_columns.size(); ++i) {
                Column& column = m_columns[i];
                column.rows.push_back(placeOf(query.value(int(i)), types[qsizetype(i)], column.distinct, readings[i]));
            }
            ++m_rows;
        }
    } catch (...) {
        truncate(before);
        throw;
    }
}

void ListColumns::truncate(int rows)
{
    for (Column& column : m_columns)
        column.rows.resize(std::size_t(rows));
    m_rows = rows;
}

} // namespace pelmora::widgets
