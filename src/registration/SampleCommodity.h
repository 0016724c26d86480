#pragma once

#include "common/StoredFlags.h"

#include <QString>

namespace pelmora::registration {

// The commodity of a sample type as a sample carries it.
struct SampleCommodity {
    qint64 id = 0;
    QString name; // "<code> <name>", with "##-" in front when the commodity is not active
};

// The commodity as a sample shows it: "<code> <name>", with "##-" in front when the commodity's
// active flag is not 'A'.
inline QString CommodityText(const QString& code, const QString& name, const QString& active)
{
    const QString text = code + QLatin1Char(' ') + name;
    return active.trimmed() == common::activeFlag::Active ? text : QStringLiteral("##-") + text;
}

} // namespace pelmora::registration
