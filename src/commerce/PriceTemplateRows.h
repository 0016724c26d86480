#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::commerce {

// The three kinds of row of a price-list template: a single item, an item group, and one member of
// a group shown under its group row.
enum class PriceRowKind { Item, Group, Member };

// One row of a template as the price-list screen shows it: what the catalogue says of its item or
// group, the row's note and its tick.
struct PriceRow {
    PriceRowKind kind = PriceRowKind::Item;
    qint64 itemId = 0;  // item and member rows
    qint64 groupId = 0; // group and member rows
    QString category;   // the item type's name; "N/A" for none
    QString groupName;  // group and member rows: the group's name, which orders the group's rows
    QString name;       // the item's or the group's name
    QString method;     // method code + "-->" + method name
    QString description;
    QString note;
    std::optional<double> price;
    bool addedMember = false; // a member added since the template was loaded: it follows the loaded ones
    bool ticked = false;

    // "i-57", "g-12", "gd12d-57".
    QString key() const;
};

// The keys of the three kinds of row.
QString ItemRowKey(qint64 itemId);
QString GroupRowKey(qint64 groupId);
QString MemberRowKey(qint64 groupId, qint64 itemId);

// The columns of the row grid.
enum PriceGridColumn {
    kTickColumn = 0,
    kCategoryColumn,
    kCatOrderColumn,
    kOrderColumn,
    kOrderDetailColumn,
    kItemColumn,
    kMethodColumn,
    kDescriptionColumn,
    kNoteColumn,
    kPriceColumn,
    kKeyColumn,
    kPriceGridColumns
};

// The headings of the eleven columns, blanks included, and the widths (pixels, 0: hidden).
const QStringList& PriceGridHeadings();
int PriceGridWidth(int column);
// The text of a row's cell.
QString PriceGridCell(const PriceRow& row, int column);

// What Add asks of the catalogue: the rows of single items and of the members of a group, and a
// group's own row with whether its members are listed with it on price lists.
class PriceRowSource {
public:
    struct GroupRow {
        PriceRow row;
        bool priceVisible = false;
    };
    // The rows of the given items, in any order; items that no longer qualify are left out.
    virtual QList<PriceRow> itemRows(const QList<qint64>& itemIds) = 0;
    // The group's row (its category left for the caller), or nothing when it is gone.
    virtual std::optional<GroupRow> groupRow(qint64 groupId) = 0;
    // The rows of those of the given items that are members of the group.
    virtual QList<PriceRow> memberRows(qint64 groupId, const QList<qint64>& itemIds) = 0;

protected:
    ~PriceRowSource() = default;
};

// The ticked nodes of the two catalogue trees at Add.
struct TickedCatalogue {
    struct Group {
        QString category; // the text of the category node above it
        qint64 groupId = 0;
        bool hasMemberNodes = false;
        QList<qint64> tickedMembers; // item ids, in tree order
    };
    QList<qint64> items; // ticked items under ticked categories, in tree order
    QList<Group> groups; // ticked groups under ticked categories, in tree order
};

// The working rows of the template on screen: what the load, Add, Remove, the note and the ticks
// do to them, and the keys of the rows listed. Nothing here touches the database; SAVE stores the
// rows as they stand. The blank row that Remove leaves when it empties the grid counts as empty.
class PriceTemplateGrid {
public:
    const QList<PriceRow>& rows() const { return m_rows; }
    // The keys of the rows in the order they were added, each once.
    const QStringList& keys() const { return m_keys; }
    // True after Remove emptied the grid: one blank row is shown until the next load or Add.
    bool showsBlankRow() const { return m_blankRow; }
    bool hasData() const { return !m_rows.isEmpty(); }
    bool isListed(const QString& key) const { return m_keys.contains(key); }

    void clear();
    // The rows of a stored template, in load order (items, groups, members); unticked and sorted.
    void load(const QList<PriceRow>& stored);
    // Add: the ticked items, then the ticked groups with their ticked members, that are not listed
    // yet, read from the catalogue; then every row unticked and the rows sorted.
    void add(const TickedCatalogue& ticked, PriceRowSource& catalogue);
    // Remove: the ticked rows, a group row with all its members, a last member with its group row.
    void removeTicked();
    // The note (trimmed) into every ticked row, which is unticked.
    void setNoteOfTicked(const QString& note);
    void setAllTicked(bool ticked);
    // A click into a row: the tick column flips the tick. Gives the row's note, trimmed; nothing
    // when the grid holds no data.
    std::optional<QString> click(int row, int column);

    // "Total : 1,234 Items".
    QString countText() const;

private:
    void append(const PriceRow& row);
    void sort();
    void takeKey(const QString& key);

    QList<PriceRow> m_rows;
    QStringList m_keys;
    bool m_blankRow = false;
};

} // namespace pelmora::commerce
