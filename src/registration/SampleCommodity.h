#pragma once

#include <QString>

namespace pelmora::registration {

// The commodity of a sample type as a sample carries it.
struct SampleCommodity {
    qint64 id = 0;
    QString name;  // "<code> <name>", with "##-" in front when the commodity is not active
};

} // namespace pelmora::registration
