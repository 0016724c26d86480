#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <Qt>
#include <optional>

namespace pelmora::widgets {

// How a list column compares its rows. The numbers are the column tags of the list screens:
// 0 the cell text as it stands, 1 text without a leading "the " or "a ", 2 and 3 whole numbers,
// 4 decimal numbers, 5 dates written dd-mm-yyyy, 6 times.
enum class ListSortType { Plain = 0, Text = 1, WholeNumber = 2, LongNumber = 3, Decimal = 4, Date = 5, Time = 6 };

// Item data role that holds a cell's typed sort value (a number, QDate, QDateTime, QTime or text).
// A cell without it is sorted by its display text, read according to its column's sort type.
inline constexpr int ListSortValueRole = Qt::UserRole + 900;
// Header data role that declares a column's ListSortType (as an int); columns without it sort Plain.
inline constexpr int ListSortTypeRole = Qt::UserRole + 901;
// Header data role that is true for a column that shows each row's place in the list (1..n in the
// order shown); ListSortProxy numbers its cells and sorts them by those numbers.
inline constexpr int ListRowNumberRole = Qt::UserRole + 902;

// A model that keeps the finished sort key of every cell: the sorting proxy compares its keys in
// place, without asking for them through data().
class ListSortKeySource {
public:
    virtual ~ListSortKeySource() = default;
    virtual const QVariant& sortKeyAt(int row, int column) const = 0;
};

// Sort keys of list cells. A key is a typed value; a cell that does not read as its column's type
// (an empty cell, a dash in a number column) gets no key and sorts before every key in ascending
// order. Keys only ever live in the comparison: nothing is written into the list.
class ListSortKey {
public:
    static QVariant build(const QVariant& value, ListSortType type);
    // The key of a cell: its typed sort value when it has one, else its display value.
    static QVariant forCell(const QVariant& sortValue, const QVariant& displayValue, ListSortType type);
    static bool lessThan(const QVariant& leftKey, const QVariant& rightKey);
    static ListSortType typeOf(const QVariant& declared);

    // The text key: lower case, blanks trimmed, a leading "the " and then a leading "a " removed.
    static QString textKey(const QString& text);
    // The number at the start of the text (sign, digits with optional thousands commas, decimals).
    static std::optional<double> leadingNumber(const QString& text);
    // A date written day-month-year by position: dd?mm?yyyy, anything after the year ignored.
    static QDate dayMonthYear(const QString& text);
    static QTime timeOfDay(const QString& text);
};

} // namespace pelmora::widgets
