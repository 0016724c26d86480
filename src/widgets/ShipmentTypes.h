#pragma once

class QComboBox;

namespace pelmora::widgets {

// Fills a job-type filter with the shipment types of one job series (0: "JBL", anything else:
// "JBI") and selects "ALL".
void FillShipmentTypes(QComboBox* combo, int seriesKind);

} // namespace pelmora::widgets
