#pragma once

#include "workflow/RuleTable.h"

#include <QString>

namespace pelmora::changes {

// The actions of the change-request screens that the rights decide.
enum class ChangeAction {
    MakeRequest, // send requests from the grid, OK of a request dialog
};

// The one rule table of the change-request screens: requests are made by the roles that the
// sample-edit menu lets open the window ("AsstGM", "SSD", "LM", "Chm", "SM", "TL", "RC"); a waiting
// request is cancelled by the user who made it or by "SSD". Ask it when the buttons are set and
// again in every handler that writes.
class ChangeRights {
public:
    static const workflow::RuleTable<ChangeAction>& table();
    static bool mayRequest(const QString& roleCode) { return table().allows(roleCode, ChangeAction::MakeRequest); }
    static bool mayCancel(const QString& roleCode, qint64 staffId, qint64 requestedBy);
};

} // namespace pelmora::changes
