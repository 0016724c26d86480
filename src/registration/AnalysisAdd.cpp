/*
 * Adds the checked analyses and groups to a job's test lines, changing the caller's list in place.
 * AddAnalyses first refuses a job with duplicate samples; otherwise an AddRun reads the catalogue
 * rows it needs in its constructor, adds single items, then groups, and finish() settles the
 * statuses. Entries without a catalogue row or a price are skipped and their names collected in
 * the outcome, so one bad entry doesn't stop the rest. The FillNewLine functions copy the
 * catalogue fields that lines and group members share.
 */
#include "registration/AnalysisAdd.h"

#include "workflow/GroupLinePricing.h"

#include <algorithm>

namespace pelmora::registration {

namespace {

const QString kSampleEntered = QStringLiteral("SE");
const QString kApproved = QStringLiteral("A");

QString entryStatus(const CatalogueItem& item)
{
    return item.itemTypeId == kApprovedOnEntryItemType ? kApproved : kSampleEntered;
}

bool isItemLineOf(const workflow::TestLineRecord& line, qint64 itemId)
{
    return line.Flag != QLatin1String("g") && line.ItemId == itemId;
}

// ItemId holds an item id or a group id depending on Flag, so both must be tested: item 7 and
// group 7 are different lines.
bool isGroupLineOf(const workflow::TestLineRecord& line, qint64 groupId)
{
    return line.Flag == QLatin1String("g") && line.ItemId == groupId;
}

// One run of Add over the catalogue rows of everything checked, read beforehand.
class AddRun {
public:
    AddRun(QList<workflow::TestLineRecord>& lines, const AnalysisSelection& selection,
           std::optional<qint64> matrixMrlId, CatalogueReader& catalogue)
        : m_lines(lines)
    {
        QList<qint64> itemIds;
        QList<qint64> groupIds;
        QList<qint64> memberIds;
        // Items that are lines already are left out of the read. addItem must therefore repeat
        // this test before its lookup, or such an item would be reported as left out.
        for (const CheckedAnalysis& item : selection.items) {
            const bool present = std::any_of(lines.cbegin(), lines.cend(), [&](const workflow::TestLineRecord& line) {
                return isItemLineOf(line, item.id);
            });
            if (!present)
                itemIds << item.id;
        }
        for (const CheckedGroup& group : selection.groups) {
            groupIds << group.group.id;
            for (const CheckedAnalysis& member : group.members)
                memberIds << member.id;
        }
        m_items = catalogue.items(itemIds, matrixMrlId);
        m_groups = catalogue.groups(groupIds, matrixMrlId);
        m_members = catalogue.groupMembers(groupIds, memberIds, matrixMrlId);
        m_iso = catalogue.isoMarks(itemIds + memberIds);
    }

    void addItem(const CheckedAnalysis& checked)
    {
        // Also catches an id checked twice in one selection, since the first pass has appended its
        // line by then.
        if (std::any_of(m_lines.cbegin(), m_lines.cend(),
                        [&](const workflow::TestLineRecord& line) { return isItemLineOf(line, checked.id); }))
            return;
        const CatalogueItem* item = found(m_items, checked);
        if (!item || !priced(*item))
            return;
        workflow::TestLineRecord line;
        FillNewLineFromItem(line, *item, m_iso.value(item->id));
        line.ItemId = item->id;
        line.Name = item->name;
        line.Amount = *item->price;
        line.Flag = QStringLiteral("i");
        line.PirceGroupType = QStringLiteral("Y");
        // Taken before the append, so with three lines present the new one is labelled 4.
        line.PositionLabel = QString::number(m_lines.size() + 1);
        m_lines.append(line);
    }

    void addGroup(const CheckedGroup& checked)
    {
        const CatalogueGroup* group = found(m_groups, checked.group);
        // A group without its own price stops here, before its members are looked at, so only the
        // group's name is reported.
        if (!group || !priced(*group))
            return;
        const auto existing = std::find_if(m_lines.begin(), m_lines.end(), [&](const workflow::TestLineRecord& line) {
            return isGroupLineOf(line, group->id);
        });
        if (existing != m_lines.end()) {
            addMissingMembers(*existing, int(existing - m_lines.begin()), checked, *group);
            return;
        }

        workflow::TestLineRecord line;
        FillNewLineFromAnalysis(line, *group);
        line.Status = kSampleEntered;
        line.ItemId = group->id;
        line.Name = group->name;
        line.Flag = QStringLiteral("g");
        // Takes the catalogue's member count, not the number checked, and never less than 1.
        line.CountGroup = std::max<qint64>(group->memberCount, 1);
        line.GroupVisible = group->groupVisible.left(1);
        line.MatrixMrlId = group->matrixMrlId;
        line.PositionLabel = QString::number(m_lines.size() + 1);
        double sum = 0;
        for (const CheckedAnalysis& member : checked.members) {
            if (const CatalogueItem* item = memberOf(group->id, member)) {
                line.Details.append(newMember(*item, line.PositionLabel, int(line.Details.size()) + 1));
                sum += *item->price;
            }
        }
        // With no usable member the group adds no line, but the names already collected stay in
        // the outcome.
        if (line.Details.isEmpty())
            return;
        workflow::PriceGroupLine(line, *group->price, workflow::RoundMoney(sum));
        m_lines.append(line);
    }

    AddAnalysesOutcome finish()
    {
        // The roll-up has to come before the loop, which then overrides it: one member still at SE
        // puts its whole group line back to SE.
        workflow::RollUpGroupStatus(m_lines, kApproved);
        for (workflow::TestLineRecord& line : m_lines) {
            if (std::any_of(line.Details.cbegin(), line.Details.cend(), [](const workflow::TestDetailRecord& member) {
                    return member.Status.trimmed() == kSampleEntered;
                }))
                line.Status = kSampleEntered;
            // Looks at the lines that were there before as well as the new ones. If none is at SE,
            // jobStatusText is left as it was.
            if (line.Status.trimmed() == kSampleEntered)
                m_outcome.jobStatusText = QStringLiteral("Sample Entered");
        }
        return m_outcome;
    }

private:
    // A checked group that is a line already gets the checked members it lacks; its members are
    // then put in name order and the line is priced again, also when none was added.
    void addMissingMembers(workflow::TestLineRecord& line, int lineIndex, const CheckedGroup& checked,
                           const CatalogueGroup& group)
    {
        const QString label = QString::number(lineIndex + 1);
        for (const CheckedAnalysis& member : checked.members) {
            const bool present =
                std::any_of(line.Details.cbegin(), line.Details.cend(), [&](const workflow::TestDetailRecord& detail) {
                    return detail.ItemMaintanceId == member.id;
                });
            if (present)
                continue;
            if (const CatalogueItem* item = memberOf(group.id, member))
                line.Details.append(newMember(*item, label, int(line.Details.size()) + 1));
        }
        // Case-sensitive order puts capitals first, so Zinc comes before arsenic; members with
        // equal names keep their relative order.
        std::stable_sort(line.Details.begin(), line.Details.end(),
                         [](const workflow::TestDetailRecord& a, const workflow::TestDetailRecord& b) {
                             return QString::compare(a.ItemName, b.ItemName, Qt::CaseSensitive) < 0;
                         });
        // The sum is taken from the line itself, because members already there but not checked
        // this time count too and may not be in m_members.
        workflow::PriceGroupLine(line, *group.price, workflow::MemberAmountSum(line));
    }

    // Requires an item with a price, which it dereferences unchecked; memberOf hands out only such
    // items.
    workflow::TestDetailRecord newMember(const CatalogueItem& item, const QString& lineLabel, int position)
    {
        workflow::TestDetailRecord member;
        FillNewLineFromItem(member, item, m_iso.value(item.id));
        member.ItemMaintanceId = item.id;
        member.ItemName = item.name;
        member.Amount = workflow::RoundHalfToEven(*item.price);
        member.PositionLabel = lineLabel + QLatin1Char('.') + QString::number(position);
        return member;
    }

    // Looks a member up under its group, since the same analysis can have a separate row in each
    // group. Null tells the caller to skip it.
    const CatalogueItem* memberOf(qint64 groupId, const CheckedAnalysis& member)
    {
        const auto group = m_members.constFind(groupId);
        const CatalogueItem* item = group == m_members.cend() ? nullptr : found(*group, member);
        return item && priced(*item) ? item : nullptr;
    }

    // The returned pointer points into the hash, so the hashes must not change once the
    // constructor has filled them. A missing row is reported by the checked entry's name, as there
    // is no row to take one from.
    template <typename Row>
    const Row* found(const QHash<qint64, Row>& rows, const CheckedAnalysis& checked)
    {
        const auto it = rows.constFind(checked.id);
        if (it != rows.cend())
            return &*it;
        m_outcome.leftOut << checked.name;
        return nullptr;
    }

    bool priced(const CatalogueAnalysis& analysis)
    {
        // Tests whether a price is present, not its size, so a price of 0 counts as priced.
        if (analysis.price)
            return true;
        m_outcome.unpriced << analysis.name;
        return false;
    }

    QList<workflow::TestLineRecord>& m_lines;
    QHash<qint64, CatalogueItem> m_items;
    QHash<qint64, CatalogueGroup> m_groups;
    QHash<qint64, QHash<qint64, CatalogueItem>> m_members;
    QHash<qint64, workflow::IsoMarkTexts> m_iso;
    AddAnalysesOutcome m_outcome;
};

} // namespace

// Leaves Status alone: FillNewLineFromItem sets it from the item type, while addGroup sets it to
// SE itself.
void FillNewLineFromAnalysis(workflow::AnalysisLineFields& line, const CatalogueAnalysis& analysis)
{
    line.MethodDetail = analysis.methodName;
    line.MethodId = analysis.methodId;
    line.MethodCode = analysis.methodCode;
    line.InstrumentId = analysis.instrumentId;
    line.AnalystName = analysis.staffName;
    line.AnalystsStaff = analysis.staffId;
    line.Active = QStringLiteral("A");
}

void FillNewLineFromItem(workflow::AnalysisLineFields& line, const CatalogueItem& item,
                         const workflow::IsoMarkTexts& iso)
{
    FillNewLineFromAnalysis(line, item);
    line.Status = entryStatus(item);
    line.Iso = iso.names;
    line.IdIso = iso.ids;
    line.MdlDefault = item.mdl;
    line.UValueDefault = item.uValue;
    line.LoqDefault = item.loq;
    line.Mrl = item.mrl;
    // Without MRL values for the item these fields keep what the record already holds, so pass a
    // freshly made line.
    if (item.mrlValues) {
        const MrlValues& values = *item.mrlValues;
        line.MatrixMrlId = values.matrixMrlId;
        line.MrlValue = values.mrl;
        line.HqLoqValue = values.hqLoq;
        line.UnitValue = values.unit;
        line.DetectedValue = values.detected;
        line.ApplyDetection = values.applyDetection;
        line.ApplyMrl = values.applyMrl;
        line.HalfMrl = values.halfMrl;
    }
}

// Compares each pair once, so four samples take at most six comparisons. All three fields must be
// equal, and two blank ones count as equal; a list of none or one has no duplicate.
bool HasDuplicateJobSample(const QList<SampleRecord>& samples)
{
    for (qsizetype i = 0; i < samples.size(); ++i) {
        for (qsizetype j = i + 1; j < samples.size(); ++j) {
            const SampleRecord& a = samples.at(i);
            const SampleRecord& b = samples.at(j);
            if (a.SampleId == b.SampleId && a.SampleDescription == b.SampleDescription
                && a.CustomerReference == b.CustomerReference)
                return true;
        }
    }
    return false;
}

AddAnalysesOutcome AddAnalyses(QList<workflow::TestLineRecord>& lines, const AnalysisSelection& selection,
                               std::optional<qint64> matrixMrlId, const QList<SampleRecord>& jobSamples,
                               CatalogueReader& catalogue)
{
    // Checked before AddRun is made, so a refusal reads nothing from the catalogue and leaves the
    // lines untouched.
    if (HasDuplicateJobSample(jobSamples)) {
        AddAnalysesOutcome refused;
        refused.status = AddAnalysesOutcome::Status::DuplicateSample;
        return refused;
    }
    AddRun run(lines, selection, matrixMrlId, catalogue);
    // Items go first, so new single lines get lower position numbers than new groups.
    for (const CheckedAnalysis& item : selection.items)
        run.addItem(item);
    for (const CheckedGroup& group : selection.groups)
        run.addGroup(group);
    return run.finish();
}

} // namespace pelmora::registration
