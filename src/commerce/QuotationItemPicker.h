#pragma once

#include "commerce/QuotationRecord.h"

// What the item and group picker (frmItemList) is opened with and what it hands back. The
// quotation window opens it from its item button and from Enter in its grid:
//
//     const auto result = shell::askModal<ItemPickerResult>(windows, shell::forms::frmItemList,
//     ItemPickerRequest{lines}); if (result)                 // OK: the lines as chosen; nothing after Cancel or the
//     close box
//         lines = result->QuotationLines;
namespace pelmora::commerce {

struct ItemPickerRequest {
    QList<workflow::TestLineRecord> QuotationLines; // copied: the picker works on its own copy
};

struct ItemPickerResult {
    QList<workflow::TestLineRecord> QuotationLines;
};

} // namespace pelmora::commerce
