/*
 * Keeps the picker's list of chosen test lines: adds items and groups, deletes marked rows and
 * adjusts group prices. A group is one line that holds its members as details, and
 * ChosenGridRows() flattens this into a grid of one row per line followed by one per member.
 * DeleteMarkedRows() counts in that same order, so its marks must belong to a grid built from the
 * unchanged list.
 */
#include "commerce/ItemPickerRules.h"

#include "commerce/QuotationLines.h"
#include "common/MoneyText.h"
#include "workflow/GroupLinePricing.h"

namespace pelmora::commerce {

namespace {

bool isKind(const workflow::TestLineRecord& line, QChar kind)
{
    return line.Flag.compare(QString(kind), Qt::CaseInsensitive) == 0;
}

// The catalogue id goes into both id fields; AddGroupLine() compares NumericId to find members
// already held. The amount is rounded half to even, so 2.5 becomes 2 and 3.5 becomes 4.
workflow::TestDetailRecord memberOf(const CatalogueEntry& item)
{
    workflow::TestDetailRecord member;
    member.NumericId = item.id;
    member.ItemMaintanceId = item.id;
    member.ItemName = item.name;
    member.MethodDetail = item.method;
    member.Amount = workflow::RoundHalfToEven(item.price);
    return member;
}

QString spacedPrice(double amount)
{
    return amount == 0 ? QStringLiteral(" ") : QStringLiteral(" ") + common::PriceText(amount);
}

} // namespace

// Refuses an item that already has a line of its own. Group lines and their members are not looked
// at, so an item held inside a group can still be added singly.
bool AddItemLine(QList<workflow::TestLineRecord>& lines, const CatalogueEntry& item)
{
    for (const workflow::TestLineRecord& line : lines)
        if (isKind(line, QLatin1Char('i')) && line.ItemId == item.id)
            return false;
    workflow::TestLineRecord line;
    line.Flag = QStringLiteral("i");
    line.ItemId = item.id;
    line.Name = item.name;
    line.MethodDetail = item.method;
    line.Amount = item.price;
    lines.append(line);
    return true;
}

// Adds a new group line or completes the one already there, then prices it. Without members a new
// group is refused, but an existing line is still priced again.
bool AddGroupLine(QList<workflow::TestLineRecord>& lines, const CatalogueEntry& group,
                  const QList<CatalogueEntry>& members)
{
    qsizetype existing = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (isKind(lines[i], QLatin1Char('g')) && lines[i].ItemId == group.id)
            existing = i;
    if (existing < 0 && members.isEmpty())
        return false;

    double sum = 0;
    if (existing < 0) {
        workflow::TestLineRecord line;
        line.Flag = QStringLiteral("g");
        line.ItemId = group.id;
        line.Name = group.name;
        line.MethodDetail = group.method;
        for (const CatalogueEntry& item : members) {
            line.Details.append(memberOf(item));
            // Adds up the catalogue prices before rounding: two members at 2.5 give 5, though each
            // one stores 2 as its amount.
            sum += item.price;
        }
        lines.append(line);
        existing = lines.size() - 1;
    } else {
        workflow::TestLineRecord& line = lines[existing];
        for (const CatalogueEntry& item : members) {
            // The check runs against the growing line, so an item that occurs twice among the new
            // members is appended once.
            const bool held =
                std::any_of(line.Details.cbegin(), line.Details.cend(),
                            [&](const workflow::TestDetailRecord& member) { return member.NumericId == item.id; });
            if (!held)
                line.Details.append(memberOf(item));
        }
        // Covers the members held before as well as the new ones.
        sum = workflow::MemberAmountSum(line);
    }
    // The reference is taken only now because appending to the list can move its elements.
    workflow::TestLineRecord& line = lines[existing];
    // Counts at least 1, even when the catalogue entry reports no rows.
    line.CountGroup = std::max<qint64>(group.groupRows, 1);
    workflow::PriceGroupLine(line, group.price, sum);
    return true;
}

QList<ChosenGridRow> ChosenGridRows(const QList<workflow::TestLineRecord>& lines)
{
    QList<ChosenGridRow> rows;
    for (const workflow::TestLineRecord& line : lines) {
        const QString method =
            line.MethodDetail == QLatin1String("N/A") ? QStringLiteral(" ") : QStringLiteral(" ") + line.MethodDetail;
        rows.append({QStringLiteral(" ") + line.Name, method, spacedPrice(line.Amount), false});
        for (const workflow::TestDetailRecord& member : line.Details)
            rows.append({QStringLiteral("      \u2022   ") + member.ItemName, QStringLiteral(" ") + member.MethodDetail,
                         QStringLiteral(" ") + common::PriceText(double(member.Amount)), true});
    }
    return rows;
}

void DeleteMarkedRows(QList<workflow::TestLineRecord>& lines, const QList<bool>& marks)
{
    // The loop walks over a copy because the list itself shrinks meanwhile. row follows the grid
    // as shown, line the current position in the shrinking list.
    const QList<workflow::TestLineRecord> shown = lines;
    int row = 0;
    int line = -1;
    for (const workflow::TestLineRecord& before : shown) {
        ++line;
        const int members = int(before.DetailCount());
        // A marked line takes its members along, and their rows are skipped whatever their own
        // marks say. A row beyond the end of the marks counts as unmarked.
        if (marks.value(row)) {
            lines.removeAt(line--);
            row += members + 1;
            continue;
        }
        ++row;
        int member = -1;
        for (int j = 0; j < members; ++j, ++row) {
            ++member;
            if (!marks.value(row))
                continue;
            // Stepping back after a removal keeps the index right for the next member. With two
            // members both marked, position 0 is removed twice; the group is then empty and its
            // line goes too, so line steps back as well.
            lines[line].Details.removeAt(member--);
            if (lines[line].Details.isEmpty())
                lines.removeAt(line--);
        }
    }
}

// Lowers a group's price to the sum of its members when some active ones are absent. With two of
// three held at 100 and 150, an amount of 300 becomes 250, while 200 stays. A group absent from
// the counts reads as 0 and is left alone.
void RepricePartialGroups(QList<workflow::TestLineRecord>& lines, const QHash<qint64, qint64>& activeMemberCounts)
{
    for (workflow::TestLineRecord& line : lines) {
        // Leaves out single items, whose ids could otherwise match a group's id in the counts.
        if (line.Details.isEmpty())
            continue;
        const double sum = workflow::MemberAmountSum(line);
        if (line.DetailCount() < activeMemberCounts.value(line.ItemId) && line.Amount > sum)
            line.Amount = sum;
    }
}

} // namespace pelmora::commerce
