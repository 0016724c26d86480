/*
 * Registers the windows of the task screens with the shell, pairing each form name and title with
 * a function that builds the window from its context.
 */
#include "tasks/ui/RegisterWindows.h"

#include "shell/FormNames.h"
#include "shell/WindowRegistrar.h"
#include "tasks/ui/FrmChangeAnalysts.h"
#include "tasks/ui/frmEditChemist.h"
#include "tasks/ui/frmResultSample.h"
#include "tasks/ui/frmScheduledTasks.h"
#include "tasks/ui/frmmuti_task.h"

namespace pelmora::tasks::ui {

// Nothing is built here: each lambda creates its window only when it is called, and must return a
// new object each time.
void registerWindows(shell::WindowRegistrar& windows)
{
    windows.registerWindow(
        {shell::forms::frmScheduledTasks, QStringLiteral("Scheduled Tasks"), shell::WindowKind::Child, true},
        [](shell::WindowContext& context) { return new frmScheduledTasks(context); });
    // This window has the same title as the one above, so the form name is what tells them apart.
    windows.registerWindow(
        {shell::forms::frmmuti_task, QStringLiteral("Scheduled Tasks"), shell::WindowKind::Child, true},
        [](shell::WindowContext& context) { return new frmmuti_task(context); });
    windows.registerWindow(
        {shell::forms::frmEditChemist, QStringLiteral("Multiple Update Task"), shell::WindowKind::Child, true},
        [](shell::WindowContext& context) { return new frmEditChemist(context); });
    windows.registerWindow({shell::forms::frmResultSample, QStringLiteral("Result"), shell::WindowKind::TopLevel},
                           [](shell::WindowContext& context) { return new frmResultSample(context); });
    // The dialog's constructor reads an AnalystChangeSubject from the context, so whoever opens it
    // must supply one.
    windows.registerWindow(
        {shell::forms::FrmChangeAnalysts, QStringLiteral("Change Analysts"), shell::WindowKind::TopLevel},
        [](shell::WindowContext& context) { return new FrmChangeAnalysts(context); });
}

} // namespace pelmora::tasks::ui
