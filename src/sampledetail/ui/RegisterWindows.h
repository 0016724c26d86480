#pragma once

namespace pelmora::shell {
class WindowRegistrar;
}

namespace pelmora::sampledetail::ui {

// Registers the sample detail windows with the program: frmShowSampleDetail and frmShowreport.
void registerWindows(shell::WindowRegistrar& windows);

} // namespace pelmora::sampledetail::ui
