/*
 * Holds the rows of a price template's grid and keeps them sorted, free of repeated entries and
 * consistent between groups and members. Rows come in through load() or add(), which both end by
 * clearing the ticks and sorting; removeTicked() relies on that order. Sorting compares the cell
 * texts that PriceGridCell() builds, so a change to a cell's text can change the order of the
 * grid. A list of row keys runs beside the rows and tells add() what is already there.
 */
#include "commerce/PriceTemplateRows.h"

#include "common/MoneyText.h"

#include <QLocale>
#include <algorithm>

namespace pelmora::commerce {

namespace {

const QString kNoCategory = QStringLiteral("N/A");

// The member rows of a group sort under its group row by the group's name; the group's id after
// the name keeps two groups of one name apart, each followed by its own members.
QString groupOrder(const PriceRow& row)
{
    // Group 42 named "Metals" gives "2Metals", the character 1 and "000000000042". That character
    // sorts before any printable one, so "Metals" with all its members comes before "Metals B".
    // The zero padding makes ids compare as numbers.
    return QStringLiteral("2") + row.groupName + QChar(1)
           + QStringLiteral("%1").arg(row.groupId, 12, 10, QLatin1Char('0'));
}

QString orderText(const PriceRow& row)
{
    // The leading digit puts single items ("1") before groups ("2...") within a category.
    switch (row.kind) {
    case PriceRowKind::Item:
        return QStringLiteral("1");
    case PriceRowKind::Group:
        return groupOrder(row);
    case PriceRowKind::Member:
        // Members added since the load follow the loaded members of their group.
        return row.addedMember ? groupOrder(row) + QString(19, QLatin1Char(' ')) + QStringLiteral("D")
                               : groupOrder(row);
    }
    return {};
}

} // namespace

QString ItemRowKey(qint64 itemId)
{
    return QStringLiteral("i-%1").arg(itemId);
}

QString GroupRowKey(qint64 groupId)
{
    return QStringLiteral("g-%1").arg(groupId);
}

QString MemberRowKey(qint64 groupId, qint64 itemId)
{
    // Item 5 in group 7 gives "gd7d-5", which can't clash with "i-5" or "g-7".
    return QStringLiteral("gd%1d-%2").arg(groupId).arg(itemId);
}

// Worked out from kind and ids at each call, so these must be set before a row is appended or
// looked up.
QString PriceRow::key() const
{
    switch (kind) {
    case PriceRowKind::Item:
        return ItemRowKey(itemId);
    case PriceRowKind::Group:
        return GroupRowKey(groupId);
    case PriceRowKind::Member:
        return MemberRowKey(groupId, itemId);
    }
    return {};
}

const QStringList& PriceGridHeadings()
{
    static const QStringList headings{
        QStringLiteral("..."),      QStringLiteral(" Category "),     QStringLiteral(" Cat Order "),
        QStringLiteral(" Order "),  QStringLiteral(" Order Detail "), QStringLiteral(" Item "),
        QStringLiteral(" Method "), QStringLiteral(" Description "),  QStringLiteral(" Note "),
        QStringLiteral(" Price "),  QStringLiteral(" id "),
    };
    return headings;
}

int PriceGridWidth(int column)
{
    // Width 0 keeps the three sorting columns and the id column out of sight, while their cells
    // still hold text. A column outside the grid gives 0 as well.
    static constexpr int widths[kPriceGridColumns] = {20, 113, 0, 0, 0, 133, 167, 113, 137, 68, 0};
    return column >= 0 && column < kPriceGridColumns ? widths[column] : 0;
}

QString PriceGridCell(const PriceRow& row, int column)
{
    const QString blank = QStringLiteral(" ");
    switch (column) {
    case kCategoryColumn:
        return blank + row.category;
    case kCatOrderColumn:
        return row.category == kNoCategory ? QStringLiteral("2") : QStringLiteral("1");
    case kOrderColumn:
        return orderText(row);
    case kOrderDetailColumn:
        // Group and member rows share the same start of their order text; this column puts the
        // group row above its loaded members.
        return row.kind == PriceRowKind::Member ? QStringLiteral("2") : QStringLiteral("1");
    case kItemColumn:
        return row.kind == PriceRowKind::Member
                   ? QString(6, QLatin1Char(' ')) + QChar(0x2022) + QString(3, QLatin1Char(' ')) + row.name
                   : blank + row.name;
    case kMethodColumn:
        return blank + row.method;
    case kDescriptionColumn:
        return blank + row.description;
    case kNoteColumn:
        return row.note;
    case kPriceColumn:
        // A row without a price shows a single blank, unlike a price of zero, which is formatted.
        return row.price ? blank + common::MoneyText(*row.price) : blank;
    case kKeyColumn:
        return row.key();
    default:
        return {};
    }
}

void PriceTemplateGrid::clear()
{
    m_rows.clear();
    m_keys.clear();
    m_blankRow = false;
}

// Does not refuse a repeated row, only a repeated key; add() does the screening. The row goes to
// the end, so the caller has to sort afterwards.
void PriceTemplateGrid::append(const PriceRow& row)
{
    PriceRow added = row;
    added.ticked = false;
    m_rows.append(added);
    if (!m_keys.contains(added.key()))
        m_keys.append(added.key());
}

// Rows already in the grid stay; clear() has to come first where the stored rows are to replace
// them.
void PriceTemplateGrid::load(const QList<PriceRow>& stored)
{
    m_blankRow = false;
    for (const PriceRow& row : stored)
        append(row);
    setAllTicked(false);
    sort();
}

void PriceTemplateGrid::add(const TickedCatalogue& ticked, PriceRowSource& catalogue)
{
    m_blankRow = false;

    // Collects the new ids first so that the catalogue is asked once. The second check catches an
    // item ticked twice in the same call, whose key is not listed yet.
    QList<qint64> newItems;
    for (qint64 itemId : ticked.items) {
        const QString key = ItemRowKey(itemId);
        if (!isListed(key) && !newItems.contains(itemId))
            newItems.append(itemId);
    }
    if (!newItems.isEmpty()) {
        for (const PriceRow& row : catalogue.itemRows(newItems))
            append(row);
    }

    for (const TickedCatalogue::Group& group : ticked.groups) {
        const std::optional<PriceRowSource::GroupRow> read = catalogue.groupRow(group.groupId);
        if (!read)
            continue; // deleted since the tree was filled
        PriceRow groupRow = read->row;
        groupRow.kind = PriceRowKind::Group;
        groupRow.groupId = group.groupId;
        groupRow.category = group.category;
        groupRow.groupName = groupRow.name;
        // A group that is already listed is not added again, but the code goes on, so further
        // members of it can still join.
        if (!isListed(groupRow.key()))
            append(groupRow);
        // Members are added only if the tree showed member nodes and the group is price-visible
        // now, as read a moment ago.
        if (!group.hasMemberNodes || !read->priceVisible)
            continue;
        QList<qint64> newMembers;
        for (qint64 itemId : group.tickedMembers) {
            const QString key = MemberRowKey(group.groupId, itemId);
            if (!isListed(key) && !newMembers.contains(itemId))
                newMembers.append(itemId);
        }
        if (newMembers.isEmpty())
            continue;
        // Fills in what memberRows() leaves open. The group name has to be set because the order
        // text starts with it; without it the member would sort away from its group.
        for (PriceRow member : catalogue.memberRows(group.groupId, newMembers)) {
            member.kind = PriceRowKind::Member;
            member.groupId = group.groupId;
            member.groupName = groupRow.name;
            member.category = group.category;
            member.addedMember = true;
            append(member);
        }
    }

    setAllTicked(false);
    sort();
}

// Once its key is gone, the same entry can be added from the catalogue again.
void PriceTemplateGrid::takeKey(const QString& key)
{
    m_keys.removeAll(key);
}

// Goes from the last row to the first, so removing a row does not shift those still to be visited.
// A group takes its members with it, and the last member of a group takes the group row.
void PriceTemplateGrid::removeTicked()
{
    for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
        if (i >= m_rows.size() || !m_rows.at(i).ticked)
            continue;
        // A copy, because the removals below move the rows in the list.
        const PriceRow row = m_rows.at(i);
        takeKey(row.key());
        if (row.kind == PriceRowKind::Group) {
            // Looks only below the group row, where the sort has put its members.
            for (qsizetype j = m_rows.size() - 1; j > i; --j) {
                if (m_rows.at(j).kind == PriceRowKind::Member && m_rows.at(j).groupId == row.groupId) {
                    takeKey(m_rows.at(j).key());
                    m_rows.removeAt(j);
                }
            }
        } else if (row.kind == PriceRowKind::Member) {
            const bool othersLeft = std::any_of(m_rows.cbegin(), m_rows.cend(), [&](const PriceRow& other) {
                return &other != &m_rows.at(i) && other.kind == PriceRowKind::Member && other.groupId == row.groupId;
            });
            if (!othersLeft) {
                const QString groupKey = GroupRowKey(row.groupId);
                const auto group = std::find_if(m_rows.cbegin(), m_rows.cend(),
                                                [&](const PriceRow& r) { return r.key() == groupKey; });
                if (group != m_rows.cend()) {
                    const qsizetype groupIndex = group - m_rows.cbegin();
                    takeKey(groupKey);
                    m_rows.removeAt(groupIndex);
                    // The group row stood above, so the member has moved up by one. With item,
                    // group, m1, m2 and both members ticked, m2 goes at index 3; at index 2 m1 is
                    // the last, the group at 1 goes, i becomes 1 and m1 is removed there. The item
                    // stays.
                    if (groupIndex < i)
                        --i;
                }
            }
        }
        // Tested after the related rows are gone, so a group with one ticked member also ends
        // here: the group row is removed first, and the member is then the only row.
        if (m_rows.size() == 1) {
            // The grid keeps one blank row once its last row is gone.
            m_rows.clear();
            m_keys.clear();
            m_blankRow = true;
        } else {
            m_rows.removeAt(i);
        }
    }
}

void PriceTemplateGrid::setNoteOfTicked(const QString& note)
{
    for (PriceRow& row : m_rows) {
        if (!row.ticked)
            continue;
        // An empty note clears the old one. The tick is taken away too, so the next note does not
        // reach the same rows.
        row.note = note.trimmed();
        row.ticked = false;
    }
}

void PriceTemplateGrid::setAllTicked(bool ticked)
{
    for (PriceRow& row : m_rows)
        row.ticked = ticked;
}

// Returns the row's note for a click in any column, and nothing for a click outside the rows. Only
// the tick column changes the row.
std::optional<QString> PriceTemplateGrid::click(int row, int column)
{
    if (!hasData() || row < 0 || row >= m_rows.size())
        return std::nullopt;
    if (column == kTickColumn)
        m_rows[row].ticked = !m_rows.at(row).ticked;
    return m_rows.at(row).note.trimmed();
}

QString PriceTemplateGrid::countText() const
{
    // The US locale groups thousands: 1234 rows read "Total : 1,234 Items".
    return QStringLiteral("Total : ") + QLocale(QLocale::English, QLocale::UnitedStates).toString(qint64(m_rows.size()))
           + QStringLiteral(" Items");
}

void PriceTemplateGrid::sort()
{
    // Category, Cat Order, Order, Order Detail, Item, Method, Description: compared as texts, case
    // counting, from the left.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const PriceRow& a, const PriceRow& b) {
        // The first column that differs decides. Rows equal in all of them keep their earlier
        // order, since the sort is stable; note and price play no part.
        for (int column = kCategoryColumn; column <= kDescriptionColumn; ++column) {
            const int order = QString::compare(PriceGridCell(a, column), PriceGridCell(b, column), Qt::CaseSensitive);
            if (order != 0)
                return order < 0;
        }
        return false;
    });
}

} // namespace pelmora::commerce
