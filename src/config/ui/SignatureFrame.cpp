#include "config/ui/SignatureFrame.h"

#include "config/StaffTables.h"
#include "widgets/MessageBoxes.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace pelmora::config::ui {

SignatureFrame::SignatureFrame(QWidget* parent) : QGroupBox(QStringLiteral("Signature"), parent)
{
    setObjectName(QStringLiteral("fra_signature"));
    Img_sig = new QLabel(this);
    Img_sig->setObjectName(QStringLiteral("Img_sig"));
    Img_sig->setFixedSize(150, 60);
    Img_sig->setScaledContents(true);
    Img_sig->setFrameShape(QFrame::Box);
    cmd_sig_browse = new QPushButton(QStringLiteral("Browse"), this);
    cmd_sig_browse->setObjectName(QStringLiteral("cmd_sig_browse"));
    cmd_sig_browse->setAutoDefault(false);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Img_sig);
    layout->addWidget(cmd_sig_browse);
    layout->addWidget(new QLabel(QStringLiteral("MaxSize 50Kb  Pixels  150x60"), this));
    layout->addStretch();
    m_chooseFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("เลือกไฟล์รูปภาพ"), QString(), QStringLiteral("ไฟล์รูปภาพ (*.jpg)"));
    };
    connect(cmd_sig_browse, &QPushButton::clicked, this, &SignatureFrame::cmd_sig_browse_Click);
}

void SignatureFrame::showStored(const std::optional<QByteArray>& picture)
{
    m_pending.reset();
    Img_sig->clear();
    if (picture)
        showPicture(*picture);
}

bool SignatureFrame::showPicture(const QByteArray& bytes)
{
    QPixmap pixmap;
    if (!pixmap.loadFromData(bytes))
        return false;
    Img_sig->setPixmap(pixmap);
    return true;
}

void SignatureFrame::cmd_sig_browse_Click()
{
    const QString path = m_chooseFile();
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // One byte more than the limit tells a file that is too large.
    const QByteArray bytes = file.read(kMaxSignatureBytes + 1);
    if (bytes.size() > kMaxSignatureBytes) {
        widgets::ShowInformation(QStringLiteral("File size cannot greater than 50Kb"));
        m_pending.reset();
        return;
    }
    // A file that is no picture changes nothing.
    if (!showPicture(bytes))
        return;
    m_pending = bytes;
}

} // namespace pelmora::config::ui
