#include "registration/ui/RegisterWindows.h"

#include "shell/WindowRegistrar.h"

namespace pelmora::registration::ui {

void registerWindows(shell::WindowRegistrar&)
{
    // The registration window and its pickers register here as they are built.
}

} // namespace pelmora::registration::ui
