/*
 * Builds the controls of the split tab, names them and lays them out in four columns: unsplit
 * lines, report numbers, the report shown, and its certificate prints. It holds no data and
 * connects no buttons; others reach the controls through the public pointers. The one event
 * handled here is the right button on the number list, which eventFilter turns into the
 * listnoRightReleased signal. The filter needs Listno, so the list is created before the filter is
 * installed on its viewport.
 */
#include "sampledetail/ui/SplitSampleTab.h"

#include "sampledetail/ui/SplitLineList.h"
#include "widgets/NamedControl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora::sampledetail::ui {

using widgets::named;

SplitSampleTab::SplitSampleTab(QWidget* parent) : QWidget(parent)
{
    // The four arrays run in parallel: index 2 is "Cert With LOQ" with the name cmd_sub_cer3, and
    // also "Draft Cert With LOQ" with the name mnuLOQ. Reordering one alone would put a caption on
    // another kind's control.
    static const char* const kCaptions[] = {"Cert Normal", "Cert MDL", "Cert With LOQ", "Cert With U Value"};
    static const char* const kNames[] = {"cmd_sub_cer1", "cmd_sub_cer2", "cmd_sub_cer3", "cmd_sub_cer4"};
    static const char* const kDraftCaptions[] = {"Draft Cert Normal", "Draft Cert MDL", "Draft Cert With LOQ",
                                                 "Draft Cert With U value"};
    static const char* const kDraftNames[] = {"mnunormal", "mnuMDL", "mnuLOQ", "mnuwithvalue"};

    ListView1 = named(new SplitLineList(SplitLineList::Kind::Unsplit, this), "ListView1");
    Check2 = named(new QCheckBox(QStringLiteral("Check All"), this), "Check2");
    Listno = named(new QListWidget(this), "Listno");
    // The list may grow to twice the width of an 11-character number and leaves the remaining
    // width to the line lists.
    Listno->setMaximumWidth(Listno->fontMetrics().horizontalAdvance(QStringLiteral("00-00000/00")) * 2);
    // A scrolling view receives its mouse events on the viewport, so a filter on Listno itself
    // would not see the release.
    Listno->viewport()->installEventFilter(this);
    lblsample_no = named(new QLabel(this), "lblsample_no");
    // Room for a number is kept even while the label is empty, so txtrevise does not shift when a
    // report is chosen.
    lblsample_no->setMinimumWidth(lblsample_no->fontMetrics().horizontalAdvance(QStringLiteral("00-00000/00 ")));
    txtrevise = named(new QLineEdit(this), "txtrevise");
    ListView2 = named(new SplitLineList(SplitLineList::Kind::OfReport, this), "ListView2");
    Check1 = named(new QCheckBox(QStringLiteral("Check All"), this), "Check1");
    cmdsplitnew = named(new QPushButton(QStringLiteral("New"), this), "cmdsplitnew");
    cmdsplitadd = named(new QPushButton(QStringLiteral("Save"), this), "cmdsplitadd");
    cmdsplitdel = named(new QPushButton(QStringLiteral("Delete"), this), "cmdsplitdel");
    Command12 = named(new QPushButton(QStringLiteral(".."), this), "Command12");
    Command12->setToolTip(QStringLiteral("Refreshing Report No."));
    // In a dialog, push buttons are auto-default, and Enter in txtrevise could then press one of
    // them.
    for (QPushButton* button : {cmdsplitnew, cmdsplitadd, cmdsplitdel, Command12})
        button->setAutoDefault(false);

    auto* prints = new QGroupBox(QStringLiteral("Certificate"), this);
    auto* printsLayout = new QVBoxLayout(prints);
    for (int i = 0; i < 4; ++i) {
        // The bullet lies outside Latin-1, so it is added as a Unicode literal while the plain
        // captions go through fromLatin1.
        subCertificates[i] =
            named(new QPushButton(QStringLiteral("\u2022 ") + QString::fromLatin1(kCaptions[i]), prints), kNames[i]);
        subCertificates[i]->setAutoDefault(false);
        printsLayout->addWidget(subCertificates[i]);
    }
    chk_eSigSplit = named(new QCheckBox(QStringLiteral("e-Signature"), prints), "chk_eSigSplit");
    chk_eSigSplit->setChecked(true);
    printsLayout->addWidget(chk_eSigSplit);
    printsLayout->addStretch();

    mnureport = named(new QMenu(QStringLiteral("Report"), this), "mnureport");
    for (int i = 0; i < 4; ++i) {
        splitDrafts[i] = mnureport->addAction(QString::fromLatin1(kDraftCaptions[i]));
        splitDrafts[i]->setObjectName(QString::fromLatin1(kDraftNames[i]));
    }

    auto* unsplit = new QVBoxLayout;
    unsplit->addWidget(Check2);
    unsplit->addWidget(ListView1, 1);

    auto* numbers = new QVBoxLayout;
    numbers->addWidget(Listno, 1);
    auto* numberButtons = new QGridLayout;
    numberButtons->addWidget(cmdsplitnew, 0, 0);
    numberButtons->addWidget(cmdsplitadd, 0, 1);
    numberButtons->addWidget(cmdsplitdel, 1, 0);
    numberButtons->addWidget(Command12, 1, 1);
    numbers->addLayout(numberButtons);

    auto* reportHeader = new QHBoxLayout;
    reportHeader->addWidget(lblsample_no);
    reportHeader->addWidget(txtrevise, 1);
    auto* report = new QVBoxLayout;
    report->addLayout(reportHeader);
    report->addWidget(Check1);
    report->addWidget(ListView2, 1);

    auto* layout = new QHBoxLayout(this);
    // The two line lists share the spare width equally; the numbers and the prints have no stretch
    // of their own.
    layout->addLayout(unsplit, 3);
    layout->addLayout(numbers);
    layout->addLayout(report, 3);
    layout->addWidget(prints);
}

bool SplitSampleTab::eventFilter(QObject* watched, QEvent* event)
{
    // Acting on the release means that the list has already handled the press.
    if (watched == Listno->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton)
            emit listnoRightReleased(mouse->globalPosition().toPoint());
    }
    // The event is passed on and not consumed, so the list still gets its own release handling.
    return QWidget::eventFilter(watched, event);
}

} // namespace pelmora::sampledetail::ui
