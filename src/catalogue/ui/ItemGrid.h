#pragma once

#include "catalogue/ItemBulkUpdate.h"
#include "widgets/MarkedGridModel.h"

#include <optional>

namespace pelmora::catalogue::ui {

// The grid of the multiple update of items: one item or group a row.
namespace ItemGrid {

enum Column {
    Number,
    Mark,
    Code,
    ItemName,
    Description,
    ItemType,
    Method,
    Analyst,
    Lod,
    LodUnit,
    Loq,
    LoqUnit,
    UValue,
    UValueUnit,
    Id,
    ColumnCount
};

QList<widgets::MarkedGridColumn> columns();
// The cells of a row found; the type, method and analyst cells carry their ids as keys.
QList<widgets::MarkedGridCell> cellsOf(const ItemBulkRow& row);
// A stored number as the grid shows it (no trailing zeros; empty for none).
QString numberText(const std::optional<double>& number);

// The values that a row's cells hold (edited: as shown; else as loaded). A number cell that does
// not read as a number gives nothing and names its column in badNumber.
ItemBulkValues valuesOf(const widgets::MarkedGridModel& grid, int row, bool edited, int* badNumber = nullptr);

} // namespace ItemGrid

} // namespace pelmora::catalogue::ui
