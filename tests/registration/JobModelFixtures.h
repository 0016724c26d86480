#pragma once

#include "registration/JobModel.h"

#include <QStringList>

namespace pelmora::registration::test {

inline TestDetailRecord member(qint64 itemId, const QString& name, int orderNo = 0)
{
    TestDetailRecord detail;
    detail.ItemMaintanceId = itemId;
    detail.ItemName = name;
    detail.OrderNo = orderNo;
    detail.Status = QStringLiteral("SE");
    return detail;
}

inline TestLineRecord itemLine(qint64 itemId, const QString& name, int orderNo = 0)
{
    TestLineRecord line;
    line.ItemId = itemId;
    line.Name = name;
    line.Flag = QStringLiteral("i");
    line.PirceGroupType = QStringLiteral("Y");
    line.OrderNo = orderNo;
    line.Status = QStringLiteral("SE");
    return line;
}

inline TestLineRecord groupLine(qint64 groupId, const QString& name, QList<TestDetailRecord> members)
{
    TestLineRecord line;
    line.ItemId = groupId;
    line.Name = name;
    line.Flag = QStringLiteral("g");
    line.Status = QStringLiteral("SE");
    line.Details = std::move(members);
    return line;
}

inline SampleRecord sample(const QString& description, QList<TestLineRecord> lines)
{
    SampleRecord record;
    record.SampleDescription = description;
    record.Lines = std::move(lines);
    return record;
}

// The names of a sample's lines, a group line's items in brackets after it: "A", "G(x,y)".
inline QStringList lineNames(const SampleRecord& sample)
{
    QStringList names;
    for (const TestLineRecord& line : sample.Lines) {
        QStringList members;
        for (const TestDetailRecord& detail : line.Details)
            members << detail.ItemName;
        names << (line.Details.isEmpty() ? line.Name : line.Name + QLatin1Char('(') + members.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    return names;
}

} // namespace pelmora::registration::test
