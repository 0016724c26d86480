#pragma once

#include "widgets/PictureFrame.h"

namespace pelmora::config::ui {

// The frame "Signature" of the staff tab: the member's signature picture (a JPEG of at most 50 KB),
// and a picture file chosen with Browse that the next SAVE of this member stores.
class SignatureFrame : public widgets::PictureFrame {
    Q_OBJECT
public:
    explicit SignatureFrame(QWidget* parent = nullptr);
};

} // namespace pelmora::config::ui
