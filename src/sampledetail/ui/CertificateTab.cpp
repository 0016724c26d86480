/*
 * Builds the widgets of the certificate tab and arranges them; it connects no signal and reads no
 * sample data. The constructor creates the single fields first, then calls the three frame
 * builders, which create the buttons and labels of their own frames and store them in the public
 * members. Those members hold no usable pointer until their builder has run, so code that needs
 * them belongs after the builder calls. The four certificate rows share one index across the
 * arrays for draft buttons, print buttons, counters and captions.
 */
#include "sampledetail/ui/CertificateTab.h"

#include "sampledetail/ui/JobDetailList.h"
#include "widgets/NamedControl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora::sampledetail::ui {

namespace {

using widgets::named;

// Row captions of the print frames begin with a bullet and a blank.
QString bulleted(const char* text)
{
    // The bullet lies outside Latin-1, so it comes from a UTF-16 literal, while the caption is
    // read as Latin-1. A caption passed in here must therefore contain Latin-1 characters only.
    return QStringLiteral("\u2022 ") + QString::fromLatin1(text);
}

} // namespace

CertificateTab::CertificateTab(QWidget* parent) : QWidget(parent)
{
    Label14 = named(new QLabel(QStringLiteral("xxx"), this), "Label14");
    Label13 = named(new QLabel(QStringLiteral("Expired Date :"), this), "Label13");
    Label15 = named(new QLabel(QStringLiteral("xxx"), this), "Label15");
    Label19 = named(new QLabel(QStringLiteral("xxx"), this), "Label19");
    txt_revise = named(new QLineEdit(this), "txt_revise");
    Check3 = named(new QCheckBox(QStringLiteral("Print by do not update status"), this), "Check3");
    // Starts disabled, so final prints update the status until other code enables and ticks this
    // box.
    Check3->setEnabled(false);
    chk_eSig = named(new QCheckBox(QStringLiteral("e-Signature"), this), "chk_eSig");
    chk_eSig->setChecked(true);
    LVJobDetail = new JobDetailList(JobDetailColumns::SampleDetail, this);
    txt_sample_note = named(new QPlainTextEdit(this), "txt_sample_note");
    // Tab leaves the note for the next control; without this it would insert a tab character into
    // the text.
    txt_sample_note->setTabChangesFocus(true);
    cmd_sam_note = named(new QPushButton(QStringLiteral("Save"), this), "cmd_sam_note");
    // In a dialog, an auto-default button can be triggered by Enter; switching that off keeps
    // Enter from saving the note by accident.
    cmd_sam_note->setAutoDefault(false);
    // Caps the note at four line spacings, e.g. 4 * 13 = 52 pixels. The frame and margins come out
    // of that height, and a font set later does not change it.
    txt_sample_note->setMaximumHeight(txt_sample_note->fontMetrics().lineSpacing() * 4);

    auto* status = new QGridLayout;
    status->addWidget(new QLabel(QStringLiteral("Sample Status:"), this), 0, 0);
    status->addWidget(Label14, 0, 1);
    status->addWidget(new QLabel(QStringLiteral("Rev. No. :"), this), 0, 2);
    status->addWidget(txt_revise, 0, 3);
    status->addWidget(Label13, 1, 0);
    status->addWidget(Label15, 1, 1);
    // Column 2 of this row stays empty so that the sample ID lines up under the revision field.
    status->addWidget(Label19, 1, 3);
    status->setColumnStretch(1, 1);
    status->setColumnStretch(3, 1);

    auto* frames = new QHBoxLayout;
    // The builders run here, in the middle of the layout, and fill the button and label members as
    // a side effect. The stretch factors give the certificate frame two thirds of the spare width
    // and the right-hand column one third.
    frames->addWidget(certificateFrame(), 2);
    auto* right = new QVBoxLayout;
    right->addWidget(reportFrame());
    right->addWidget(updateFrame());
    right->addWidget(Check3);
    right->addWidget(chk_eSig);
    right->addStretch();
    frames->addLayout(right, 1);

    auto* note = new QHBoxLayout;
    note->addWidget(new QLabel(QStringLiteral("Note :"), this), 0, Qt::AlignTop);
    note->addWidget(txt_sample_note);
    note->addWidget(cmd_sam_note, 0, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(status);
    layout->addLayout(frames);
    // The list alone has a stretch factor, so it takes the extra height when the window grows.
    layout->addWidget(LVJobDetail, 1);
    layout->addLayout(note);
}

QGroupBox* CertificateTab::certificateFrame()
{
    static const char* const kRows[] = {"Cert Normal", "Cert MDL", "Cert With LOQ", "Cert With U Value"};
    // The tables are read with the same index, so an entry must keep its place in all five. The
    // object names are irregular (the fourth draft is VI, not IV); the index, not the name, ties a
    // button to its row.
    static const char* const kDrafts[] = {"cmdcerI_draft", "cmdcerII_draft", "cmdcerIII_draft", "cmdcerVI_draft"};
    static const char* const kPrints[] = {"cmd_cer1", "cmd_cer2", "cmd_cer3", "cmd_cer4"};
    static const char* const kCounters[] = {"lbl_c1", "lbl_c2", "lbl_c3", "lbl_c4"};
    static const char* const kTimes[] = {"lbltimes1", "lbltimes2", "lbltimes3", "lbltimes4"};

    auto* frame = new QGroupBox(QStringLiteral("Certificate"), this);
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < 4; ++i) {
        draftButtons[i] = named(new QPushButton(QStringLiteral("Draft"), frame), kDrafts[i]);
        printButtons[i] = named(new QPushButton(QStringLiteral("Print"), frame), kPrints[i]);
        counters[i] = named(new QLabel(frame), kCounters[i]);
        counters[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Reserves room for four digits, so the columns do not shift when a count goes from 9 to
        // 10 or from 99 to 100. It is a minimum: a longer number still widens the column.
        counters[i]->setMinimumWidth(counters[i]->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
        timesLabels[i] = named(new QLabel(QStringLiteral("times"), frame), kTimes[i]);
        grid->addWidget(new QLabel(bulleted(kRows[i]), frame), i, 0);
        grid->addWidget(draftButtons[i], i, 1);
        grid->addWidget(printButtons[i], i, 2);
        grid->addWidget(counters[i], i, 3);
        grid->addWidget(timesLabels[i], i, 4);
    }
    grid->setColumnStretch(0, 1);
    return frame;
}

QGroupBox* CertificateTab::reportFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Report"), this);
    cmd_ros = named(new QPushButton(QStringLiteral("Print"), frame), "cmd_ros");
    Label6 = named(new QLabel(bulleted("Job Summary"), frame), "Label6");
    // A push button in spite of its prefix, so it is connected through clicked like the other
    // prints.
    lbl_job_summary = named(new QPushButton(QStringLiteral("Print"), frame), "lbl_job_summary");
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(bulleted("Receipt Of Sample"), frame), 0, 0);
    grid->addWidget(cmd_ros, 0, 1);
    grid->addWidget(Label6, 1, 0);
    grid->addWidget(lbl_job_summary, 1, 1);
    grid->setColumnStretch(0, 1);
    return frame;
}

QGroupBox* CertificateTab::updateFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Update Status "), this);
    // The two captions of this frame are kept in public members, so code outside the tab can
    // change or hide them together with their buttons.
    lblstatusJBI = named(new QLabel(bulleted("Job JBI"), frame), "lblstatusJBI");
    cmd_udpate_JBI = named(new QPushButton(QStringLiteral("Update"), frame), "cmd_udpate_JBI");
    Label10 = named(new QLabel(bulleted("Job FSI Analysis"), frame), "Label10");
    cmd_printFSI = named(new QPushButton(QStringLiteral("Update"), frame), "cmd_printFSI");
    auto* grid = new QGridLayout(frame);
    grid->addWidget(lblstatusJBI, 0, 0);
    grid->addWidget(cmd_udpate_JBI, 0, 1);
    grid->addWidget(Label10, 1, 0);
    grid->addWidget(cmd_printFSI, 1, 1);
    grid->setColumnStretch(0, 1);
    return frame;
}

} // namespace pelmora::sampledetail::ui
