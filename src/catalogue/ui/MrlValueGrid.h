#pragma once

#include "catalogue/MrlValueStore.h"
#include "widgets/MarkedGridModel.h"

namespace pelmora::catalogue::ui {

// The values grid of the "Assign MRL" tab: one matrix member a row, its keys in hidden columns and
// its values as loaded in the hidden columns 18 to 24.
namespace MrlValueGrid {

enum Column {
    Number,
    Mark,
    ItemId,
    GroupId,
    Item,
    Method,
    MatrixId,
    Matrix,
    Country,
    Mrl,
    HqLoq,
    Unit,
    Detected,
    ApplyDetection,
    ApplyMrl,
    HalfMrl,
    ItemValueId,
    GroupValueId,
    MrlLoaded,
    HqLoqLoaded,
    UnitLoaded,
    DetectedLoaded,
    ApplyDetectionLoaded,
    ApplyMrlLoaded,
    HalfMrlLoaded,
    ColumnCount
};

QList<widgets::MarkedGridColumn> columns();
QList<widgets::MarkedGridCell> cellsOf(const MrlValueRow& row);
// The member of a grid row with its values as loaded, and its values as the cells hold them now.
MrlValueRow memberOf(const widgets::MarkedGridModel& grid, int row);
MrlValueTexts editedOf(const widgets::MarkedGridModel& grid, int row);

} // namespace MrlValueGrid

} // namespace pelmora::catalogue::ui
