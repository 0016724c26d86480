#include "catalogue/ui/MrlValueGrid.h"

namespace pelmora::catalogue::ui::MrlValueGrid {

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kTop = Qt::AlignHCenter | Qt::AlignTop;

QString idText(const std::optional<qint64>& id)
{
    return id ? QString::number(*id) : QString();
}

std::optional<qint64> idOf(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<qint64>(text.toLongLong());
}

MrlValueTexts textsOf(const widgets::MarkedGridModel& grid, int row, bool loaded)
{
    const auto cell = [&](int column) { return loaded ? grid.loaded(row, column).text : grid.cell(row, column); };
    return {cell(Mrl), cell(HqLoq), cell(Unit), cell(Detected), cell(ApplyDetection), cell(ApplyMrl), cell(HalfMrl)};
}

} // namespace

QList<widgets::MarkedGridColumn> columns()
{
    const auto hidden = [](const char* header) { return widgets::MarkedGridColumn{QString::fromLatin1(header), 0}; };
    return {
        {QString(), 400, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("..."), 250, Qt::AlignCenter},
        hidden("Item ID"),
        hidden("Group Item ID"),
        {QStringLiteral("Item"), 2200, kLeft},
        {QStringLiteral("Method"), 0, kLeft},
        hidden("Matrix ID"),
        {QStringLiteral("Matrix"), 1800, kLeft},
        {QStringLiteral("Country"), 1800, kLeft},
        {QStringLiteral("MRL"), 1000, kTop, true},
        {QStringLiteral("HQ LOQ"), 1000, kTop, true},
        {QStringLiteral("Unit"), 1000, kTop, true},
        {QStringLiteral("Detected"), 800, kTop, true},
        {QStringLiteral("Apply Detection"), 1200, kTop, true},
        {QStringLiteral("Apply MRL"), 1200, kTop, true},
        {QStringLiteral("1/2 MRL"), 1200, kTop, true},
        hidden("MRL Item Value ID"),
        hidden("MRL Group Value ID"),
        hidden("MRL Edited"),
        hidden("HQ LOQ Edited"),
        hidden("Unit Edited"),
        hidden("Detected Edited"),
        hidden("Apply Detection Edited"),
        hidden("Apply MRL Edited"),
        hidden("1/2 MRL Edited"),
    };
}

QList<widgets::MarkedGridCell> cellsOf(const MrlValueRow& row)
{
    const MrlValueTexts& v = row.values;
    const bool inGroup = row.groupId.has_value();
    const QStringList texts{QString(),
                            QString(),
                            QString::number(row.itemId),
                            idText(row.groupId),
                            row.item,
                            row.method,
                            QString::number(row.matrixId),
                            row.matrix,
                            row.country,
                            v.mrl,
                            v.hqLoq,
                            v.unit,
                            v.detected,
                            v.applyDetection,
                            v.applyMrl,
                            v.halfMrl,
                            inGroup ? QString() : idText(row.valueId),
                            inGroup ? idText(row.valueId) : QString(),
                            v.mrl,
                            v.hqLoq,
                            v.unit,
                            v.detected,
                            v.applyDetection,
                            v.applyMrl,
                            v.halfMrl};
    QList<widgets::MarkedGridCell> cells;
    for (const QString& text : texts)
        cells.append({text, {}});
    return cells;
}

MrlValueRow memberOf(const widgets::MarkedGridModel& grid, int row)
{
    MrlValueRow member;
    member.itemId = grid.cell(row, ItemId).toLongLong();
    member.groupId = idOf(grid.cell(row, GroupId));
    member.item = grid.cell(row, Item);
    member.method = grid.cell(row, Method);
    member.matrixId = grid.cell(row, MatrixId).toLongLong();
    member.matrix = grid.cell(row, Matrix);
    member.country = grid.cell(row, Country);
    member.values = textsOf(grid, row, true);
    member.valueId = idOf(grid.cell(row, member.groupId ? GroupValueId : ItemValueId));
    return member;
}

MrlValueTexts editedOf(const widgets::MarkedGridModel& grid, int row)
{
    return textsOf(grid, row, false);
}

} // namespace pelmora::catalogue::ui::MrlValueGrid
