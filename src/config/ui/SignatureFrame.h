#pragma once

#include <QByteArray>
#include <QGroupBox>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace pelmora::config::ui {

// The frame "Signature" of the staff tab: the member's signature picture, and a picture file
// chosen with Browse that the next SAVE of this member stores. The chosen picture is held as bytes
// until it is stored or forgotten (another row, NEW, a SAVE, a change of tab); the shown picture
// is drawn from bytes in memory.
class SignatureFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit SignatureFrame(QWidget* parent = nullptr);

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
    void cmd_sig_browse_Click();
    bool showPicture(const QByteArray& bytes);

    QLabel* Img_sig = nullptr;
    QPushButton* cmd_sig_browse = nullptr;
    std::optional<QByteArray> m_pending;
    std::function<QString()> m_chooseFile;
};

} // namespace pelmora::config::ui
