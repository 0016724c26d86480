#pragma once

#include <QString>
#include <optional>

namespace pelmora::registration {

// The MRL values that an MRL matrix gives an analysis item (for a member item: within its group).
struct MrlValues {
    qint64 matrixMrlId = 0;
    std::optional<double> mrl;
    std::optional<double> hqLoq;
    QString unit;
    std::optional<qint64> detected;
    QString applyDetection; // "Y" or "N"
    QString applyMrl;
    QString halfMrl;
};

} // namespace pelmora::registration
