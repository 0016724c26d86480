#pragma once

#include "config/StaffTables.h"
#include "shell/MasterTabDeclaration.h"

namespace pelmora::common {
struct AppState;
}

namespace pelmora::config::ui {

// The section panel and the staff panel of the " Section && Staff" tab.
shell::MasterTabDeclaration sectionTab();
// state: the user, whose name decides whether a search lists the system accounts.
shell::MasterTabDeclaration staffTab(const common::AppState& state, PendingSignature pendingSignature);
shell::MasterTabDeclaration backupSectionTab();

} // namespace pelmora::config::ui
