#pragma once

namespace pelmora::shell {
class WindowRegistrar;
}

namespace pelmora::approval::ui {

// The approval screen frmApprove and the remark dialog frmremarks, which the task screens open too.
void registerWindows(shell::WindowRegistrar& windows);

} // namespace pelmora::approval::ui
