#include "sampledetail/ui/SplitSampleTab.h"

#include "widgets/NamedControl.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora::sampledetail::ui {

SplitSampleTab::SplitSampleTab(QWidget* parent) : QWidget(parent)
{
    static const char* const kCaptions[] = {"Cert Normal", "Cert MDL", "Cert With LOQ", "Cert With U Value"};
    static const char* const kNames[] = {"cmd_sub_cer1", "cmd_sub_cer2", "cmd_sub_cer3", "cmd_sub_cer4"};

    Listno = widgets::named(new QListWidget(this), "Listno");
    Listno->setMaximumWidth(Listno->fontMetrics().horizontalAdvance(QStringLiteral("00-00000/00")) * 2);
    auto* prints = new QGroupBox(QStringLiteral("Certificate"), this);
    auto* printsLayout = new QVBoxLayout(prints);
    for (int i = 0; i < 4; ++i) {
        subCertificates[i] = widgets::named(new QPushButton(QStringLiteral("\u2022 ") + QString::fromLatin1(kCaptions[i]), prints), kNames[i]);
        printsLayout->addWidget(subCertificates[i]);
    }
    printsLayout->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Listno);
    layout->addWidget(prints);
    layout->addStretch(1);
}

} // namespace pelmora::sampledetail::ui
