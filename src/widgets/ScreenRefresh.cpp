/*
 * Counts the living ScreenRefresh objects in one static counter, so that nested refreshes keep
 * TellNotFound quiet until the last of them is destroyed.
 */
#include "widgets/ScreenRefresh.h"

namespace pelmora::widgets {

namespace {

int& refreshes()
{
    static int count = 0;
    return count;
}

} // namespace

ScreenRefresh::ScreenRefresh()
{
    ++refreshes();
}

ScreenRefresh::~ScreenRefresh()
{
    --refreshes();
}

bool ScreenRefresh::running()
{
    return refreshes() > 0;
}

void TellNotFound(const MessageBoxRequest& request)
{
    if (!ScreenRefresh::running())
        tell(request);
}

} // namespace pelmora::widgets
