#include "commerce/ItemPickerRules.h"

#include "commerce/QuotationLines.h"
#include "registration/GroupLinePricing.h"
#include "registration/MoneyText.h"

namespace pelmora::commerce {

namespace {

bool isKind(const TestLineRecord& line, QChar kind)
{
    return line.Flag.compare(QString(kind), Qt::CaseInsensitive) == 0;
}

TestDetailRecord memberOf(const CatalogueEntry& item)
{
    TestDetailRecord member;
    member.NumericId = item.id;
    member.ItemMaintanceId = item.id;
    member.ItemName = item.name;
    member.MethodDetail = item.method;
    member.Amount = registration::RoundHalfToEven(item.price);
    return member;
}

QString spacedPrice(double amount)
{
    return amount == 0 ? QStringLiteral(" ") : QStringLiteral(" ") + registration::PriceText(amount);
}

} // namespace

bool AddItemLine(QList<TestLineRecord>& lines, const CatalogueEntry& item)
{
    for (const TestLineRecord& line : lines)
        if (isKind(line, QLatin1Char('i')) && line.ItemId == item.id)
            return false;
    TestLineRecord line;
    line.Flag = QStringLiteral("i");
    line.ItemId = item.id;
    line.Name = item.name;
    line.MethodDetail = item.method;
    line.Amount = item.price;
    lines.append(line);
    return true;
}

bool AddGroupLine(QList<TestLineRecord>& lines, const CatalogueEntry& group, const QList<CatalogueEntry>& members)
{
    qsizetype existing = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (isKind(lines[i], QLatin1Char('g')) && lines[i].ItemId == group.id)
            existing = i;
    if (existing < 0 && members.isEmpty())
        return false;

    double sum = 0;
    if (existing < 0) {
        TestLineRecord line;
        line.Flag = QStringLiteral("g");
        line.ItemId = group.id;
        line.Name = group.name;
        line.MethodDetail = group.method;
        for (const CatalogueEntry& item : members) {
            line.Details.append(memberOf(item));
            sum += item.price;
        }
        lines.append(line);
        existing = lines.size() - 1;
    } else {
        TestLineRecord& line = lines[existing];
        for (const CatalogueEntry& item : members) {
            const bool held = std::any_of(line.Details.cbegin(), line.Details.cend(),
                                          [&](const TestDetailRecord& member) { return member.NumericId == item.id; });
            if (!held)
                line.Details.append(memberOf(item));
        }
        sum = registration::MemberAmountSum(line);
    }
    TestLineRecord& line = lines[existing];
    line.CountGroup = std::max<qint64>(group.groupRows, 1);
    registration::PriceGroupLine(line, group.price, sum);
    return true;
}

QList<ChosenGridRow> ChosenGridRows(const QList<TestLineRecord>& lines)
{
    QList<ChosenGridRow> rows;
    for (const TestLineRecord& line : lines) {
        const QString method = line.MethodDetail == QLatin1String("N/A") ? QStringLiteral(" ") : QStringLiteral(" ") + line.MethodDetail;
        rows.append({QStringLiteral(" ") + line.Name, method, spacedPrice(line.Amount), false});
        for (const TestDetailRecord& member : line.Details)
            rows.append({QStringLiteral("      \u2022   ") + member.ItemName, QStringLiteral(" ") + member.MethodDetail,
                         QStringLiteral(" ") + registration::PriceText(double(member.Amount)), true});
    }
    return rows;
}

void DeleteMarkedRows(QList<TestLineRecord>& lines, const QList<bool>& marks)
{
    const QList<TestLineRecord> shown = lines;
    int row = 0;
    int line = -1;
    for (const TestLineRecord& before : shown) {
        ++line;
        const int members = int(before.DetailCount());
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
            lines[line].Details.removeAt(member--);
            if (lines[line].Details.isEmpty())
                lines.removeAt(line--);
        }
    }
}

void RepricePartialGroups(QList<TestLineRecord>& lines, const QHash<qint64, qint64>& activeMemberCounts)
{
    for (TestLineRecord& line : lines) {
        if (line.Details.isEmpty())
            continue;
        const double sum = registration::MemberAmountSum(line);
        if (line.DetailCount() < activeMemberCounts.value(line.ItemId) && line.Amount > sum)
            line.Amount = sum;
    }
}

} // namespace pelmora::commerce
