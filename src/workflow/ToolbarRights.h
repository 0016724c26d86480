#pragma once

#include "workflow/RuleTable.h"

#include <QString>

namespace pelmora::workflow {

// The name of a toolbar item in the rights table: the toolbar number and the button's key, and
// for a drop-down entry the entry's key: "1:jbl", "1:reserve_and_edit/reserve".
QString toolbarActionName(int toolbar, const QString& buttonKey, const QString& entryKey = {});

// Which toolbar buttons and drop-down entries each role loses. The rights only take away: every
// item is usable unless a rule denies it to the role (see RuleTable for system support and
// unknown roles). A window opened from an item asks the rule again before it changes data.
class ToolbarRights {
public:
    static const RuleTable<QString>& table();
    static bool isDenied(common::Role role, const QString& actionName) { return table().denies(role, actionName); }
};

} // namespace pelmora::workflow
