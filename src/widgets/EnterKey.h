#pragma once

class QEvent;

namespace pelmora::widgets {

// Return or the keypad's Enter: pressed (isEnterPress), or pressed or released (isEnterKey, for a
// filter that also keeps the release from the field).
bool isEnterPress(const QEvent* event);
bool isEnterKey(const QEvent* event);

} // namespace pelmora::widgets
