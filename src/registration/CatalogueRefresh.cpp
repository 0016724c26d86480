/*
 * Brings the lines of one sample up to date with the catalogue, replacing names, methods,
 * analysts, default limits and prices and dropping entries that are gone. The ids of all lines are
 * collected first, so that items and groups take one query each. The work is done on a copy of the
 * sample, which reaches the model only if the outcome is not refused. The commodity is loaded
 * last, straight into the model.
 */
#include "registration/CatalogueRefresh.h"

#include "workflow/GroupLinePricing.h"

#include <algorithm>

namespace pelmora::registration {

namespace {

const QString kSampleEntered = QStringLiteral("SE");

// Drops the line's id and sets its status back to "SE", whatever they were before.
void applyAnalysis(workflow::AnalysisLineFields& line, const CatalogueAnalysis& analysis)
{
    line.Id.reset();
    line.Status = kSampleEntered;
    line.MethodDetail = analysis.methodName;
    line.MethodId = analysis.methodId;
    line.MethodCode = analysis.methodCode;
    line.InstrumentId = analysis.instrumentId;
    line.AnalystName = analysis.staffName;
    line.AnalystsStaff = analysis.staffId;
    line.Active = analysis.active;
}

// Used for single-item lines and group members alike. The item's matrix values are not copied.
void applyItem(workflow::AnalysisLineFields& line, const CatalogueItem& item)
{
    applyAnalysis(line, item);
    line.MdlDefault = item.mdl;
    line.UValueDefault = item.uValue;
    line.LoqDefault = item.loq;
    line.Mrl = item.mrl;
}

// Refreshes one sample; the catalogue rows of all its lines are read beforehand.
class SampleRefresh {
public:
    // Labels count from one: sample index 0 gives "1", and the members of its group lines "1.1",
    // "1.2" and so on.
    SampleRefresh(int index, QHash<qint64, CatalogueItem> items, QHash<qint64, CatalogueGroup> groups)
        : m_label(QString::number(index + 1)), m_items(std::move(items)), m_groups(std::move(groups))
    {
    }

    // Meant for one call per object, since the outcome and the first analyst gather in members
    // that are not cleared.
    void refresh(SampleRecord& sample)
    {
        QList<workflow::TestLineRecord> lines;
        for (const workflow::TestLineRecord& source : std::as_const(sample.Lines)) {
            workflow::TestLineRecord line = source;
            if (line.IsSingleItem() ? refreshSingleItem(line) : refreshGroup(line))
                lines.append(line);
        }
        sample.Lines = lines;
        sample.SampleNo.reset();
        sample.LabIden.clear();
        // Assigned even when no line named an analyst, which then clears the former chemist.
        sample.FirstChemistId = m_firstAnalystId;
        sample.FirstChemist = m_firstAnalystName;
    }

    const CatalogueRefreshOutcome& outcome() const { return m_outcome; }

private:
    bool refreshSingleItem(workflow::TestLineRecord& line)
    {
        const auto found = m_items.constFind(line.ItemId);
        if (found == m_items.constEnd()) {
            m_outcome.leftOut << line.Name;
            return false;
        }
        const CatalogueItem& item = *found;
        applyItem(line, item);
        line.Name = item.name;
        line.Amount = priceOf(item);
        line.CountGroup = 0;
        line.Flag = QStringLiteral("i");
        line.PositionLabel = m_label;
        noteFirstAnalyst(item);
        return true;
    }

    bool refreshGroup(workflow::TestLineRecord& line)
    {
        const auto found = m_groups.constFind(line.ItemId);
        if (found == m_groups.constEnd()) {
            m_outcome.leftOut << line.Name;
            return false;
        }
        const CatalogueGroup& group = *found;
        applyAnalysis(line, group);
        line.Name = group.name;
        // A group without members counts as one, as wherever a group line is priced, so a line of
        // such a group without items is charged the sum of its items: nothing.
        line.CountGroup = std::max<qint64>(group.memberCount, 1);
        line.Flag = QStringLiteral("g");
        line.GroupVisible = group.groupVisible.isEmpty() ? QStringLiteral(" ") : group.groupVisible.left(1);
        line.PositionLabel = m_label;
        // applyAnalysis leaves these fields alone, and a group has no limits of its own, so old
        // ones are cleared here.
        line.MdlDefault.reset();
        line.UValueDefault.reset();
        line.LoqDefault.reset();
        line.Mrl.clear();

        // Members go first, because the group's price needs their sum and PriceGroupLine receives
        // the line with its details already refreshed.
        const double memberSum = refreshMembers(line);
        workflow::PriceGroupLine(line, priceOf(group), memberSum);
        noteFirstAnalyst(group);
        return true;
    }

    // Refreshes the group line's items and returns the sum of their catalogue prices.
    double refreshMembers(workflow::TestLineRecord& line)
    {
        QList<workflow::TestDetailRecord> details;
        double sum = 0;
        for (const workflow::TestDetailRecord& source : std::as_const(line.Details)) {
            const auto found = m_items.constFind(source.ItemMaintanceId);
            if (found == m_items.constEnd()) {
                m_outcome.leftOut << source.ItemName;
                continue;
            }
            const CatalogueItem& item = *found;
            workflow::TestDetailRecord detail = source;
            applyItem(detail, item);
            detail.ItemName = item.name;
            const double price = priceOf(item);
            detail.Amount = workflow::RoundHalfToEven(price);
            // Adds the price before rounding, so the sum need not equal the total of the members'
            // amounts.
            sum += price;
            // Numbers only the members kept: if the second of three is gone, the others become
            // "1.1" and "1.2".
            detail.PositionLabel = m_label + QLatin1Char('.') + QString::number(details.size() + 1);
            details.append(detail);
        }
        line.Details = details;
        return workflow::RoundMoney(sum);
    }

    // A missing price is noted and counts as 0, so the pass goes on and collects all such names. A
    // stored price of 0 is not reported.
    double priceOf(const CatalogueAnalysis& analysis)
    {
        if (!analysis.price) {
            m_outcome.unpriced << analysis.name;
            return 0;
        }
        return *analysis.price;
    }

    // Called for lines but not for group members, so a member's analyst does not become the
    // sample's first chemist.
    void noteFirstAnalyst(const CatalogueAnalysis& analysis)
    {
        if (!m_firstAnalystId)
            m_firstAnalystId = analysis.staffId;
        if (m_firstAnalystName.isEmpty())
            m_firstAnalystName = analysis.staffName;
    }

    QString m_label;
    QHash<qint64, CatalogueItem> m_items;
    QHash<qint64, CatalogueGroup> m_groups;
    std::optional<qint64> m_firstAnalystId;
    QString m_firstAnalystName;
    CatalogueRefreshOutcome m_outcome;
};

} // namespace

// When no commodity is found, the sample keeps the one it has. sampleIndex must be a valid
// position.
bool LoadSampleCommodity(JobModel& model, int sampleIndex, qint64 sampleTypeId, CatalogueReader& catalogue)
{
    const std::optional<SampleCommodity> commodity = catalogue.sampleCommodity(sampleTypeId);
    if (!commodity)
        return false;
    SampleRecord& sample = model.JobSamples[sampleIndex];
    sample.CommodityId = commodity->id;
    sample.CommodityName = commodity->name;
    return true;
}

CatalogueRefreshOutcome RefreshSampleFromCatalogue(JobModel& model, int index, CatalogueReader& catalogue)
{
    const SampleRecord& source = model.JobSamples.at(index);
    QList<qint64> itemIds;
    QList<qint64> groupIds;
    for (const workflow::TestLineRecord& line : source.Lines) {
        if (line.IsSingleItem()) {
            itemIds << line.ItemId;
        } else {
            groupIds << line.ItemId;
            for (const workflow::TestDetailRecord& detail : line.Details)
                itemIds << detail.ItemMaintanceId;
        }
    }

    // Members are looked up as plain items, so one that left its group but is still in the
    // catalogue stays on the line.
    SampleRefresh refresh(index, catalogue.items(itemIds), catalogue.groups(groupIds));
    SampleRecord sample = source;
    refresh.refresh(sample);
    if (refresh.outcome().refused())
        return refresh.outcome();

    // Must come before the commodity is loaded, or the copy would overwrite it with the old one. A
    // commodity that is not found does not undo the refresh.
    model.JobSamples[index] = sample;
    LoadSampleCommodity(model, index, sample.SampleId, catalogue);
    return refresh.outcome();
}

} // namespace pelmora::registration
