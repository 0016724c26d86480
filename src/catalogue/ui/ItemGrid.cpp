/*
 * Lays out the grid for updating many items at once and converts between stored rows and grid
 * cells. Data goes out through cellsOf(), which turns a found row into cells, and comes back
 * through valuesOf(), which rebuilds the typed values from what a row holds. Ids travel beside the
 * text as cell keys, so a shown name is not looked up again. The column order ties all of it
 * together: the lists here are positional, while reading goes by the Column enum.
 */
#include "catalogue/ui/ItemGrid.h"

#include "common/ValueChecks.h"
#include "common/ValueText.h"

namespace pelmora::catalogue::ui::ItemGrid {

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kTop = Qt::AlignHCenter | Qt::AlignTop;

// An absent id becomes a null QVariant, which idOf() turns back into no id; an id of 0 would still
// count as a key.
QVariant keyOf(const std::optional<qint64>& id)
{
    return id ? QVariant(*id) : QVariant();
}

std::optional<qint64> idOf(const QVariant& key)
{
    return key.isNull() ? std::nullopt : std::optional<qint64>(key.toLongLong());
}

} // namespace

QList<widgets::MarkedGridColumn> columns()
{
    // The entries must stand in the order of the Column enum, because cells are read by enum
    // value: Lod is 8, so LOD has to be the ninth entry. The trailing true is set on the nine
    // columns that ItemGridDelegate gives an editor.
    return {
        {QString(), 400, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("..."), 250, Qt::AlignCenter},
        {QStringLiteral("Code"), 1100, kLeft},
        {QStringLiteral("Item Name"), 3000, kLeft},
        {QStringLiteral("Description"), 3000, kLeft},
        {QStringLiteral("Item Type"), 1500, kLeft, true},
        {QStringLiteral("Method"), 3000, kLeft, true},
        {QStringLiteral("Analyst"), 3000, kLeft, true},
        {QStringLiteral("LOD"), 1000, kTop, true},
        {QStringLiteral("LOD Unit"), 1000, kTop, true},
        {QStringLiteral("LOQ"), 1000, kTop, true},
        {QStringLiteral("LOQ Unit"), 1000, kTop, true},
        {QStringLiteral("U Value"), 1000, kTop, true},
        {QStringLiteral("U Value Unit"), 1000, kTop, true},
        {QStringLiteral("ID"), 0, kLeft},
    };
}

QString numberText(const std::optional<double>& number)
{
    // Fixed notation keeps small numbers out of exponent form: 0.05 becomes 0.0500000000 and is
    // then trimmed to 0.05.
    return number ? common::FormatTrimZeros(QString::number(*number, 'f', 10)) : QString();
}

QList<widgets::MarkedGridCell> cellsOf(const ItemBulkRow& row)
{
    const ItemBulkValues& v = row.values;
    // Positional like columns(): a value added in one place must be added at the same index in the
    // other and in the enum.
    return {{},
            {},
            {row.code},
            {row.name},
            {row.description},
            {row.type, keyOf(v.typeId)},
            {row.method, keyOf(v.methodId)},
            {row.staff, keyOf(v.staffId)},
            {numberText(v.lod)},
            {v.lodUnit},
            {numberText(v.loq)},
            {v.loqUnit},
            {numberText(v.uValue)},
            {v.uValueUnit},
            {QString::number(row.id)}};
}

ItemBulkValues valuesOf(const widgets::MarkedGridModel& grid, int row, bool edited, int* badNumber)
{
    const auto cell = [&](int column) {
        return edited ? widgets::MarkedGridCell{grid.cell(row, column), grid.key(row, column)}
                      : grid.loaded(row, column);
    };
    const auto number = [&](int column) -> std::optional<double> {
        const QString text = cell(column).text.trimmed();
        if (text.isEmpty())
            return std::nullopt;
        const std::optional<double> read = common::ParseNumber(text);
        // Keeps the first bad column only, so the caller must pass in a negative value. With -1 at
        // the start and bad text in both LOD and LOQ, it becomes 8 and stays 8.
        if (!read && badNumber && *badNumber < 0)
            *badNumber = column;
        return read;
    };
    // Braces evaluate from left to right, so LOD is read before LOQ and LOQ before U Value.
    return {idOf(cell(ItemType).key),
            idOf(cell(Method).key),
            idOf(cell(Analyst).key),
            number(Lod),
            number(Loq),
            number(UValue),
            cell(LodUnit).text.trimmed(),
            cell(LoqUnit).text.trimmed(),
            cell(UValueUnit).text.trimmed()};
}

} // namespace pelmora::catalogue::ui::ItemGrid
