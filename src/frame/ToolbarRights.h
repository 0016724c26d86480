#pragma once

#include "frame/ToolbarLayout.h"

namespace pelmora::frame {

// Which toolbar buttons and drop-down entries each role loses. The rights only take away: every
// item is usable unless a rule denies it to the role. "SSD" keeps everything; a code that is not
// one of the twelve role codes (compared exactly) loses every item that any role loses.
class ToolbarRights {
public:
    static bool isDenied(const QString& roleCode, const ToolbarItem& item);
};

} // namespace pelmora::frame
