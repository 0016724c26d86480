/*
 * Sets up the general picture frame for signatures; loading, browsing and clearing all come from
 * the base class.
 */
#include "config/ui/SignatureFrame.h"

#include "config/StaffTables.h"

#include <QDir>

namespace pelmora::config::ui {

// The limit comes from kMaxSignatureBytes, but the note and the refusal text both spell out 50Kb.
// Changing the constant means changing both texts, just as a new pictureSize needs a new 150x60 in
// the note.
SignatureFrame::SignatureFrame(QWidget* parent)
    : widgets::PictureFrame({.caption = QStringLiteral("Signature"),
                             .frameName = QStringLiteral("fra_signature"),
                             .pictureName = QStringLiteral("Img_sig"),
                             .browseName = QStringLiteral("cmd_sig_browse"),
                             .pictureSize = QSize(150, 60),
                             .note = QStringLiteral("MaxSize 50Kb  Pixels  150x60"),
                             .dialogTitle = QStringLiteral("เลือกไฟล์รูปภาพ"),
                             .filter = QStringLiteral("ไฟล์รูปภาพ (*.jpg)"),
                             .startFolder = QDir::homePath(),
                             .maxBytes = kMaxSignatureBytes,
                             .tooLargeText = QStringLiteral("File size cannot greater than 50Kb")},
                            parent)
{
}

} // namespace pelmora::config::ui
