/*
 * Builds the table of windows by passing one registrar through the frame, the shared windows and
 * then the screen modules. DesktopClient::run hands the result to the session before it starts.
 * The order matters, since a later registration may replace an earlier one.
 */
#include "ProgramWindows.h"

#include "approval/ui/RegisterWindows.h"
#include "booking/ui/RegisterWindows.h"
#include "catalogue/ui/RegisterWindows.h"
#include "changes/ui/RegisterWindows.h"
#include "commerce/ui/RegisterWindows.h"
#include "config/ui/RegisterWindows.h"
#include "documents/ui/RegisterWindows.h"
#include "frame/MainScreens.h"
#include "information/ui/RegisterWindows.h"
#include "masterdata/ui/RegisterWindows.h"
#include "registration/ui/RegisterWindows.h"
#include "sampledetail/ui/RegisterWindows.h"
#include "shell/SharedWindows.h"
#include "tasks/ui/RegisterWindows.h"

pelmora::shell::WindowRegistrar programWindows()
{
    using namespace pelmora;
    shell::WindowRegistrar windows;
    // These two stay ahead of the screen modules, so that a module's own form is what remains
    // where both register the same name. A new module is added below them.
    frame::registerFrameWindows(windows);
    shell::registerSharedWindows(windows);
    // The screen modules, each replacing the placeholders of the forms it owns.
    registration::ui::registerWindows(windows);
    booking::ui::registerWindows(windows);
    masterdata::ui::registerWindows(windows);
    sampledetail::ui::registerWindows(windows);
    catalogue::ui::registerWindows(windows);
    documents::ui::registerWindows(windows);
    config::ui::registerWindows(windows);
    tasks::ui::registerWindows(windows);
    approval::ui::registerWindows(windows);
    commerce::ui::registerWindows(windows);
    changes::ui::registerWindows(windows);
    information::ui::registerWindows(windows);
    return windows;
}
