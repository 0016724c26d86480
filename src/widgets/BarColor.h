#pragma once

#include <QtGlobal>

class QProgressBar;

namespace pelmora::widgets {

// Colours the filled part of a progress bar. The colour is laid out 0x00BBGGRR.
void SetBarColor(QProgressBar* bar, quint32 colour);

} // namespace pelmora::widgets
