#pragma once

namespace pelmora::shell {

class WindowRegistrar;

// The windows that screens of several modules open by name (the sample detail windows, the PDF
// window, the remark dialog, the price-list date). Until the module that owns one registers its form, it opens as a
// placeholder under its caption.
void registerSharedWindows(WindowRegistrar& windows);

} // namespace pelmora::shell
