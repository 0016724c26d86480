/*
 * Builds the lines of a new sample from what an MRL matrix lists. The listing is read first,
 * because its ids drive the reads of items, groups, group members and ISO marks that follow. The
 * lines are then put together from those results in memory, single items before groups. One order
 * counter runs through both loops, so group members carry on where the single items stopped.
 */
#include "registration/MatrixSample.h"

#include "registration/AnalysisAdd.h"
#include "workflow/GroupLinePricing.h"

#include <algorithm>

namespace pelmora::registration {

QList<workflow::TestLineRecord> MatrixSampleLines(CatalogueReader& catalogue, qint64 matrixMrlId)
{
    const MatrixListing listing = catalogue.matrixListing(matrixMrlId);
    // The member ids of all groups go into one flat list, so that a single read serves every group
    // and the ISO marks can be fetched together with those of the single items.
    QList<qint64> memberIds;
    for (const QList<qint64>& members : listing.valuedMembers)
        memberIds += members;
    const QHash<qint64, CatalogueItem> items = catalogue.items(listing.itemIds, matrixMrlId);
    const QHash<qint64, CatalogueGroup> groups = catalogue.groups(listing.groupIds, matrixMrlId);
    const QHash<qint64, QHash<qint64, CatalogueItem>> members =
        catalogue.groupMembers(listing.groupIds, memberIds, matrixMrlId);
    const QHash<qint64, workflow::IsoMarkTexts> iso = catalogue.isoMarks(listing.itemIds + memberIds);

    QList<workflow::TestLineRecord> lines;
    int order = 0;
    for (const qint64 id : listing.itemIds) {
        const auto item = items.constFind(id);
        // A listed id that the catalogue does not return is skipped before the counter moves, so
        // it leaves no gap in the numbers.
        if (item == items.cend())
            continue;
        workflow::TestLineRecord line;
        FillNewLineFromItem(line, *item, iso.value(id));
        line.Flag = QStringLiteral("i");
        line.ItemId = id;
        line.Name = item->name;
        line.Amount = item->price.value_or(0);
        line.PirceGroupType = QStringLiteral("Y");
        line.OrderNo = ++order;
        line.PositionLabel = QString::number(lines.size() + 1);
        lines.append(line);
    }

    for (const qint64 id : listing.groupIds) {
        const auto group = groups.constFind(id);
        if (group == groups.cend())
            continue;
        workflow::TestLineRecord line;
        FillNewLineFromAnalysis(line, *group);
        line.Flag = QStringLiteral("g");
        line.ItemId = id;
        line.Name = group->name;
        line.Status = QStringLiteral("SE");
        // A group line of a matrix sample carries no amount of its own (0).
        line.PirceGroupType = QStringLiteral("N");
        // A group without members in the catalogue still counts as one item.
        line.CountGroup = std::max<qint64>(group->memberCount, 1);
        line.GroupVisible = group->groupVisible.left(1);
        line.MatrixMrlId = group->matrixMrlId;
        // The group line does not use up an order number, but it does take a position label. With
        // two single items and one group of two members, the items get orders 1 and 2, the group
        // order 0 and label "3", and its members orders 3 and 4 with labels "3.1" and "3.2".
        line.OrderNo = 0;
        line.PositionLabel = QString::number(lines.size() + 1);

        QList<CatalogueItem> valued;
        for (const CatalogueItem& member : members.value(id))
            if (member.mrlValues)
                valued << member;
        // Equal names are settled by id, since std::sort does not keep the order of equal elements
        // and the numbering below depends on it.
        std::sort(valued.begin(), valued.end(), [](const CatalogueItem& a, const CatalogueItem& b) {
            return a.name != b.name ? a.name < b.name : a.id < b.id;
        });
        for (const CatalogueItem& item : valued) {
            workflow::TestDetailRecord member;
            FillNewLineFromItem(member, item, iso.value(item.id));
            member.ItemMaintanceId = item.id;
            member.ItemName = item.name;
            // A member's price is rounded here, while a single item above keeps its price as it
            // is; a missing price counts as 0 in both.
            member.Amount = workflow::RoundHalfToEven(item.price.value_or(0));
            member.OrderNo = ++order;
            member.PositionLabel = line.PositionLabel + QLatin1Char('.') + QString::number(line.Details.size() + 1);
            line.Details.append(member);
        }
        lines.append(line);
    }
    return lines;
}

} // namespace pelmora::registration
