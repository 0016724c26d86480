#pragma once

#include "changes/ChangeLine.h"
#include "changes/RequestSearch.h"

#include <QDate>
#include <QString>
#include <optional>

namespace pelmora::changes {

// The tabs of the change-request window, each a list of its own.
enum class ChangeTab {
    Approved,    // approved and finished lines, to make requests on
    Waiting,     // lines whose request waits
    NotApproved, // denied requests
};

// What a search of the change-request window asks for: the panel's criteria, the tab and the
// request kind.
struct ChangeCriteria : RequestSearch {
    ChangeTab tab = ChangeTab::Approved;
    RequestKind kind = RequestKind::Result;
};

} // namespace pelmora::changes
