#pragma once

#include "config/StaffTables.h"
#include "shell/MasterTabSpec.h"

namespace pelmora::common {
struct AppState;
}

namespace pelmora::config::ui {

// The section panel and the staff panel of the " Section && Staff" tab.
shell::MasterTabSpec sectionTab();
// state: the user, whose name decides whether a search lists the system accounts.
shell::MasterTabSpec staffTab(const common::AppState& state, PendingSignature pendingSignature);

} // namespace pelmora::config::ui
