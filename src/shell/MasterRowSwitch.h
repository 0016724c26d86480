#pragma once

namespace pelmora::shell {

// The row-change switch of a screen: while it is off, choosing a row in any of the screen's lists
// fills no box. A screen whose lists stay quiet after its load until a handler switches them on
// (the SAMPLE screen) owns one and gives it to every tab; a tab without a screen switch has its own,
// always on. Every SEARCH switches it on; a tab's rules say whether its SAVE does.
struct MasterRowSwitch {
    bool on = true;
};

} // namespace pelmora::shell
