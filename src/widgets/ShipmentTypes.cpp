/*
 * Replaces a combo box's entries with one of two fixed lists, chosen by seriesKind, and leaves the
 * first entry selected.
 */
#include "widgets/ShipmentTypes.h"

#include <QComboBox>

namespace pelmora::widgets {

void FillShipmentTypes(QComboBox* combo, int seriesKind)
{
    static const QStringList jbl = {
        QStringLiteral("ALL"),
        QStringLiteral("N/A"),
        QStringLiteral("MA/SBS"),
        QStringLiteral("MA RICE SHIPMENT"),
        QStringLiteral("SBS RICE SHIPMENT"),
        QStringLiteral("MA RICE PRE-SHIPMENT"),
        QStringLiteral("SBS RICE PRE-SHIPMENT"),
    };
    static const QStringList jbi = {
        QStringLiteral("ALL"),         QStringLiteral("N/A"),       QStringLiteral("LOADING"),
        QStringLiteral("PRE-LOADING"), QStringLiteral("SUPERVISE"),
    };
    // Without this, a second call would append its list to the one already there.
    combo->clear();
    combo->addItems(seriesKind == 0 ? jbl : jbi);
    // Selects by position: "ALL" has to stay first in both lists.
    combo->setCurrentIndex(0);
}

} // namespace pelmora::widgets
