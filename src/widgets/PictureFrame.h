#pragma once

#include <QByteArray>
#include <QGroupBox>
#include <QSize>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace pelmora::widgets {

// How a picture frame looks and what it accepts.
struct PictureFrameSetup {
    QString caption;
    QString frameName; // objectNames of the frame, the picture and the Browse button
    QString pictureName;
    QString browseName;
    QSize pictureSize;
    QString note;        // beside the button: the advised size of the picture
    QString dialogTitle; // the file dialog's title and filter
    QString filter;
    QString startFolder{};  // where the dialog opens; empty: the program's working folder
    qint64 maxBytes = 0;    // 0: any size
    QString tooLargeText{}; // shown (information) when a chosen file is larger than maxBytes
};

// A frame that shows a stored picture (a signature, a logo) and lets Browse choose a picture file
// that the next SAVE of its record stores. The chosen picture is held as bytes, read when the file
// is chosen, until it is stored or forgotten (another row, NEW, a SAVE, a search); the shown
// picture is drawn from bytes in memory. Cancel and a file that is no picture change nothing.
class PictureFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit PictureFrame(PictureFrameSetup setup, QWidget* parent = nullptr);

    // How the picture file is chosen: the path, or empty for Cancel. An open-file dialog unless a
    // test gives another.
    void setFileChooser(std::function<QString()> chooser) { m_chooseFile = std::move(chooser); }

    // The picture chosen for the next SAVE, if any.
    std::optional<QByteArray> pending() const { return m_pending; }
    // Shows a stored picture (nothing for none) and forgets a chosen one.
    void showStored(const std::optional<QByteArray>& picture);
    // Empties the picture and forgets a chosen one.
    void clear() { showStored(std::nullopt); }

private:
    void browse();
    bool showPicture(const QByteArray& bytes);

    PictureFrameSetup m_setup;
    QLabel* m_picture = nullptr;
    QPushButton* m_browse = nullptr;
    std::optional<QByteArray> m_pending;
    std::function<QString()> m_chooseFile;
};

} // namespace pelmora::widgets
