/*
 * Builds a fixed-size dialog with a heading above a job-detail list and reads the sample's lines
 * once, as the last step of construction. The constructor copies the job id and sample number from
 * the window context, and the load works from those copies.
 */
#include "sampledetail/ui/frmShowreport.h"

#include "sampledetail/JobDetailLoader.h"
#include "sampledetail/ui/JobDetailList.h"
#include "shell/WindowRegistry.h"
#include "widgets/NamedControl.h"
#include "widgets/RunAction.h"
#include "widgets/Twips.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelmora::sampledetail::ui {

frmShowreport::frmShowreport(shell::WindowContext& context)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_db(context.state.db()), m_jobId(context.handOff.SelectedSampleRegisId),
      m_sampleNo(context.handOff.SelectedSampleNo)
{
    setWindowTitle(QStringLiteral("Sample Detail"));
    Label10 = widgets::named(new QLabel(this), "Label10");
    Label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font(QStringLiteral("MS SystemEx"));
    font.setPointSizeF(7.5);
    font.setBold(true);
    Label10->setFont(font);
    QPalette palette = Label10->palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x80));
    Label10->setPalette(palette);
    LVJobDetail = new JobDetailList(JobDetailColumns::OlderList, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, widgets::heightOfTwips(120, this), 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Label10);
    layout->addWidget(LVJobDetail, 1);
    // At 15 twips to a pixel (96 dpi) this is 709 by 439 pixels.
    setFixedSize(widgets::sizeOfTwips(10635, 6585, this));

    // Comes last because it fills the list and the heading, which must exist by then.
    LoadSampleLines();
}

void frmShowreport::LoadSampleLines()
{
    widgets::RunAction(QStringLiteral("Sample Detail"), [&] {
        LVJobDetail->clear();
        // Without a job id the database is not asked, and the list receives an empty result.
        m_samples = m_jobId ? JobDetailLoader(m_db).load(*m_jobId, m_sampleNo) : std::nullopt;
        LVJobDetail->showSample(m_samples);
        // Set after the load, so the heading stays blank if reading the lines throws.
        Label10->setText(QStringLiteral("::  Laboratory Information Management System  ::"));
    });
}

} // namespace pelmora::sampledetail::ui
