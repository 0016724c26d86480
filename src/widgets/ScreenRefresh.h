#pragma once

#include "widgets/Prompter.h"

namespace pelmora::widgets {

// A screen that fills its list again after its own save or approval: while one is alive, the
// screen's search says nothing when it finds no rows, for an empty list after a save means the work
// is done. "Not found" boxes are for searches that the user starts.
//
//     { const widgets::ScreenRefresh refresh; cmd_search_Click(); }
//     ... in the search: widgets::TellNotFound({QStringLiteral("Result "), ...});
class ScreenRefresh {
public:
    ScreenRefresh();
    ~ScreenRefresh();
    ScreenRefresh(const ScreenRefresh&) = delete;
    ScreenRefresh& operator=(const ScreenRefresh&) = delete;

    static bool running();
};

// Tells that a search found nothing, unless the screen is refreshing itself.
void TellNotFound(const MessageBoxRequest& request);

} // namespace pelmora::widgets
