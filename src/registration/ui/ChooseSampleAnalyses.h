#pragma once

#include "registration/GroupItemListExchange.h"

#include <optional>

namespace pelmora::shell {
class WindowRegistry;
}

namespace pelmora::registration::ui {

// Opens the analysis selection window ("Items", frmGroupitemList) modally for one sample and
// returns what it handed back when it closed; empty when the window could not be opened (the
// user has been told why).
std::optional<GroupItemListResult> ChooseSampleAnalyses(shell::WindowRegistry& windows,
                                                        const GroupItemListRequest& request);

} // namespace pelmora::registration::ui
