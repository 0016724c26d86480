/*
 * Maps between a quotation's list of lines and the window's grid rows, and takes lines or members
 * out of that list. The rows written by QuotationGridRows and the lookup in PositionOfRow follow
 * one layout, a line's own row and then its members, so a change to one needs the same change in
 * the other. Nothing is kept here between calls: the deletions change the caller's list in place,
 * so positions must be looked up again afterwards.
 */
#include "commerce/QuotationLines.h"

#include "commerce/QuotationMoney.h"
#include "workflow/GroupLinePricing.h"

namespace pelmora::commerce {

namespace {

const QString kMemberIndent = QStringLiteral("       \u2022      ");

} // namespace

bool IsGroupLine(const workflow::TestLineRecord& line)
{
    return line.Flag == QLatin1String("g");
}

std::optional<LinePosition> PositionOfRow(const QList<workflow::TestLineRecord>& lines, int row)
{
    int first = 1;
    for (int line = 0; line < lines.size(); ++line) {
        const int members = int(lines[line].DetailCount());
        if (row == first)
            return LinePosition{line, std::nullopt};
        if (row > first && row <= first + members)
            return LinePosition{line, row - first - 1};
        first += members + 1;
    }
    return std::nullopt;
}

QList<QuotationGridRow> QuotationGridRows(const QList<workflow::TestLineRecord>& lines)
{
    QList<QuotationGridRow> rows;
    for (const workflow::TestLineRecord& line : lines) {
        const QString method =
            line.MethodDetail == QLatin1String("N/A") ? QString() : QStringLiteral(" ") + line.MethodDetail;
        rows.append({QStringLiteral(" ") + line.Name, method, CentsText(ToCents(line.Amount))});
        for (const workflow::TestDetailRecord& member : line.Details)
            rows.append({kMemberIndent + member.ItemName, QStringLiteral(" ") + member.MethodDetail,
                         CentsText(member.Amount * 100)});
    }
    if (rows.isEmpty())
        rows.append(QuotationGridRow{});
    return rows;
}

QString ItemCountText(const QList<workflow::TestLineRecord>& lines)
{
    qsizetype items = 0;
    for (const workflow::TestLineRecord& line : lines)
        items += line.Details.isEmpty() ? 1 : line.DetailCount();
    return QStringLiteral(" Total %1 items ").arg(items);
}

void DeleteQuotationLine(QList<workflow::TestLineRecord>& lines, int line)
{
    if (line >= 0 && line < lines.size())
        lines.removeAt(line);
}

void DeleteGroupMember(QList<workflow::TestLineRecord>& lines, int line, int member)
{
    if (line < 0 || line >= lines.size())
        return;
    workflow::TestLineRecord& group = lines[line];
    if (member < 0 || member >= group.Details.size())
        return;
    group.Details.removeAt(member);
    // group refers into the list, so it must not be used once its line has been removed.
    if (group.Details.isEmpty()) {
        DeleteQuotationLine(lines, line);
        return;
    }
    // A group charged 500 with 300 left is charged 300; with 600 left it stays at 500.
    const double sum = workflow::MemberAmountSum(group);
    if (sum < group.Amount && sum > 0)
        group.Amount = sum;
    group.PirceGroupType = QStringLiteral("N");
}

} // namespace pelmora::commerce
