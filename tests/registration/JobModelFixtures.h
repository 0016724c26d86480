/*
 * Builders that put a sample together from the inside out, so a test can write it as one nested
 * expression, and a formatter that turns it back into short strings. The results of member go into
 * groupLine, lines of both kinds go into sample, and lineNames reads the names and Details set on
 * the way. Each builder returns a new value and keeps no state.
 */
#pragma once

#include "registration/JobModel.h"

#include <QStringList>

namespace pelmora::registration::test {

inline workflow::TestDetailRecord member(qint64 itemId, const QString& name, int orderNo = 0)
{
    workflow::TestDetailRecord detail;
    detail.ItemMaintanceId = itemId;
    detail.ItemName = name;
    detail.OrderNo = orderNo;
    detail.Status = QStringLiteral("SE");
    return detail;
}

inline workflow::TestLineRecord itemLine(qint64 itemId, const QString& name, int orderNo = 0)
{
    workflow::TestLineRecord line;
    line.ItemId = itemId;
    line.Name = name;
    line.Flag = QStringLiteral("i");
    line.PirceGroupType = QStringLiteral("Y");
    line.OrderNo = orderNo;
    line.Status = QStringLiteral("SE");
    return line;
}

// No order number is taken here, so the line keeps the record's default.
inline workflow::TestLineRecord groupLine(qint64 groupId, const QString& name,
                                          QList<workflow::TestDetailRecord> members)
{
    workflow::TestLineRecord line;
    line.ItemId = groupId;
    line.Name = name;
    line.Flag = QStringLiteral("g");
    line.Status = QStringLiteral("SE");
    line.Details = std::move(members);
    return line;
}

inline SampleRecord sample(const QString& description, QList<workflow::TestLineRecord> lines)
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
    for (const workflow::TestLineRecord& line : sample.Lines) {
        QStringList members;
        for (const workflow::TestDetailRecord& detail : line.Details)
            members << detail.ItemName;
        // Details decides the form, not Flag: a group line without items shows as its bare name.
        names << (line.Details.isEmpty()
                      ? line.Name
                      : line.Name + QLatin1Char('(') + members.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    return names;
}

} // namespace pelmora::registration::test
