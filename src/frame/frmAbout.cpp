/*
 * Builds a small dialog entirely in its constructor: a title, two dividing lines, two lines of
 * text and an OK button, stacked in one column. It reads nothing from the program's state, and a
 * click on OK ends it as accepted.
 */
#include "frame/frmAbout.h"
#include "shell/FormNames.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora::frame {

frmAbout::frmAbout(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(shell::forms::frmAbout);
    setWindowTitle(QStringLiteral("About Pelmora"));
    setAutoFillBackground(true);
    // palette() gives a read-only reference, so a copy is changed and handed back with
    // setPalette().
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    auto* title = new QLabel(QStringLiteral("Pelmora"), this);
    QFont titleFont = title->font();
    // Twice whatever size the label's font starts with: 9 points become 18.
    titleFont.setPointSize(titleFont.pointSize() * 2);
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);

    auto* purpose = new QLabel(QStringLiteral("This program general -purpose for   Brisvane Co.,Ltd"), this);
    purpose->setObjectName(QStringLiteral("lblPurpose"));
    QFont bold = purpose->font();
    bold.setBold(true);
    purpose->setFont(bold);

    auto* bottomLine = new QFrame(this);
    bottomLine->setFrameShape(QFrame::HLine);
    auto* version = new QLabel(QStringLiteral("Laboratory information management system"), this);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(divider);
    layout->addWidget(purpose);
    layout->addWidget(bottomLine);
    layout->addWidget(version);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // The dialog takes its layout's size hint and cannot be resized by the user, so a longer text
    // widens the box itself.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmAbout::cmdOK_Click()
{
    // Esc reaches here too: QDialog rejects, which closes the box the same way.
    accept();
}

} // namespace pelmora::frame
