/*
 * Shows a picture in a group box and lets the user choose another from a file. The label holds
 * what is seen, while m_pending holds the bytes of a newly chosen file until showStored() drops
 * them. Both stored and chosen bytes are decoded by showPicture().
 */
#include "widgets/PictureFrame.h"

#include "widgets/MessageBoxes.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace pelmora::widgets {

PictureFrame::PictureFrame(PictureFrameSetup setup, QWidget* parent)
    : QGroupBox(setup.caption, parent), m_setup(std::move(setup))
{
    // From here on m_setup is read, because setup has been moved from; the caption went to the
    // base class before that move.
    setObjectName(m_setup.frameName);
    m_picture = new QLabel(this);
    m_picture->setObjectName(m_setup.pictureName);
    m_picture->setFixedSize(m_setup.pictureSize);
    // The label has a fixed size, so a picture is stretched to fill it, whatever its proportions.
    m_picture->setScaledContents(true);
    m_picture->setFrameShape(QFrame::Box);
    m_browse = new QPushButton(QStringLiteral("Browse"), this);
    m_browse->setObjectName(m_setup.browseName);
    m_browse->setAutoDefault(false);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_picture);
    layout->addWidget(m_browse);
    layout->addWidget(new QLabel(m_setup.note, this));
    layout->addStretch();
    m_chooseFile = [this] {
        return QFileDialog::getOpenFileName(this, m_setup.dialogTitle, m_setup.startFolder, m_setup.filter);
    };
    connect(m_browse, &QPushButton::clicked, this, &PictureFrame::browse);
}

void PictureFrame::showStored(const std::optional<QByteArray>& picture)
{
    // A choice not yet taken over is forgotten first, and the label is cleared so that a missing
    // or unreadable picture leaves it blank.
    m_pending.reset();
    m_picture->clear();
    if (picture)
        showPicture(*picture);
}

bool PictureFrame::showPicture(const QByteArray& bytes)
{
    QPixmap pixmap;
    // Bytes that are no readable image leave the label as it was.
    if (!pixmap.loadFromData(bytes))
        return false;
    m_picture->setPixmap(pixmap);
    return true;
}

void PictureFrame::browse()
{
    const QString path = m_chooseFile();
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // One byte more than the limit tells a file that is too large.
    const QByteArray bytes = m_setup.maxBytes > 0 ? file.read(m_setup.maxBytes + 1) : file.readAll();
    // With a limit of 100, a file of 100 bytes passes, while a longer one reads as 101 bytes and
    // is refused. A limit of 0 or less means none.
    if (m_setup.maxBytes > 0 && bytes.size() > m_setup.maxBytes) {
        ShowInformation(m_setup.tooLargeText);
        m_pending.reset();
        return;
    }
    if (!showPicture(bytes))
        return;
    // Set only after the bytes were decoded and shown; they are kept as read from the file, not
    // scaled.
    m_pending = bytes;
}

} // namespace pelmora::widgets
