#pragma once

#include <optional>

namespace pelmora::registration {

// Where a row of the receipt list comes from (0-based): the sample, the line of the sample and, on
// the row of a group line's member item, the item within that line.
struct ReceiptRowSource {
    int sample = 0;
    int line = 0;
    std::optional<int> detail;
};

} // namespace pelmora::registration
