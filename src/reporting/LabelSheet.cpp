/*
 * Turns a label's index into a page and a rectangle by skipping the used positions of the first
 * sheet.
 */
#include "reporting/LabelSheet.h"

#include <algorithm>

namespace pelmora::reporting {

LabelSheet::LabelSheet(const LabelStock& stock, QPointF originMm, int firstFreePosition)
    : m_stock(stock), m_origin(originMm), m_first(std::clamp(firstFreePosition, 1, stock.columns * stock.rows))
{
}

int LabelSheet::page(int index) const
{
    return slot(index) / labelsPerSheet();
}

QRectF LabelSheet::rect(int index) const
{
    // With 3 columns, 8 rows and first position 5, label 20 has slot 24: page 1, row 0, column 0.
    const int onSheet = slot(index) % labelsPerSheet();
    const int row = onSheet / m_stock.columns;
    const int column = onSheet % m_stock.columns;
    return {m_origin.x() + column * (m_stock.width + m_stock.horizontalGap),
            m_origin.y() + row * (m_stock.height + m_stock.verticalGap), m_stock.width, m_stock.height};
}

int LabelSheet::pageCount(int labelCount) const
{
    return labelCount <= 0 ? 1 : page(labelCount - 1) + 1;
}

} // namespace pelmora::reporting
