/*
 * Passes the request to the window known as frmGroupitemList, waits while it is open modally, and
 * returns its result unchanged.
 */
#include "registration/ui/ChooseSampleAnalyses.h"

#include "shell/FormNames.h"
#include "shell/ModalExchange.h"

namespace pelmora::registration::ui {

std::optional<GroupItemListResult> ChooseSampleAnalyses(shell::WindowRegistry& windows,
                                                        const GroupItemListRequest& request)
{
    return shell::askModal<GroupItemListResult>(windows, shell::forms::frmGroupitemList, request);
}

} // namespace pelmora::registration::ui
