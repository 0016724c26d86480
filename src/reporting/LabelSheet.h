#pragma once

#include "reporting/ReportTemplate.h"

#include <QPointF>
#include <QRectF>

namespace pelmora::reporting {

// Places labels on a sheet of label stock: left to right, then top to bottom, starting at the
// sheet's first free position (1 = top left), so that a half-used sheet can be used up.
class LabelSheet {
public:
    // origin: the top left corner of the first label on the page (the page margins), in mm.
    LabelSheet(const LabelStock& stock, QPointF originMm, int firstFreePosition = 1);

    int labelsPerSheet() const { return m_stock.columns * m_stock.rows; }
    // The page (0-based) and the rectangle in mm on that page of the label with the given index
    // (0 = the first label printed).
    int page(int index) const;
    QRectF rect(int index) const;
    int pageCount(int labelCount) const;

private:
    int slot(int index) const { return index + m_first - 1; }

    LabelStock m_stock;
    QPointF m_origin;
    int m_first;
};

} // namespace pelmora::reporting
