/*
 * Builds a read-only window for one change request and fills in the fields that its derived
 * viewers share. The constructor lays out placeholders and leaves m_values open, so a derived
 * constructor can append its own rows to the form. showDecision() then turns the hand-off's state
 * word into a checked option and the matching state of the decider's note box.
 */
#include "changes/ui/RequestViewer.h"

#include "changes/ui/RequestFormParts.h"
#include "widgets/WindowClosing.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelmora::changes::ui {

namespace {

// The layout is installed on the frame, so adding the box makes the frame its parent; the frame
// gets its own parent once it joins the window's layout.
QGroupBox* framed(const QString& caption, QWidget* box)
{
    auto* frame = new QGroupBox(caption);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(box);
    return frame;
}

} // namespace

RequestViewer::RequestViewer(const common::WindowHandOff& subject, const QString& deciderFrame) : m_subject(subject)
{
    setWindowTitle(QStringLiteral("Show Change of Request"));
    setWindowFlags(Qt::Window | widgets::kTitleWithCloseBox);
    lbl_result_sampleid = valueLabel("lbl_result_sampleid", kCurrentValueColour);
    lbl_result_item = valueLabel("lbl_result_item", kCurrentValueColour);
    lbl_result_sampleid->setText(QStringLiteral("xxx"));
    lbl_result_item->setText(QStringLiteral("xxx"));
    txtremark = noteBox("txtremark");
    txtremark->setEnabled(false);
    txtnotapp = noteBox("txtnotapp");
    Option1 = new QRadioButton(QStringLiteral("Approve"));
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Not Approve"));
    Option2->setObjectName(QStringLiteral("Option2"));
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("Command1"));

    m_values = new QFormLayout;
    m_values->addRow(QStringLiteral("Sample ID :"), lbl_result_sampleid);
    m_values->addRow(QStringLiteral("Item :"), lbl_result_item);
    auto* decision = new QHBoxLayout;
    decision->addWidget(new QLabel(QStringLiteral("Approval :")));
    decision->addWidget(Option1);
    decision->addWidget(Option2);
    decision->addStretch();
    decision->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_values);
    layout->addWidget(framed(QStringLiteral("Note On Change Request of Staff"), txtremark));
    auto* deciderBox = framed(deciderFrame, txtnotapp);
    deciderBox->setObjectName(QStringLiteral("notapp"));
    layout->addWidget(deciderBox);
    layout->addLayout(decision);

    // Option1's toggled signal fires both when it is checked and when it loses the check to
    // Option2, so one connection covers both directions.
    connect(Option1, &QRadioButton::toggled, txtnotapp, [this](bool approve) { txtnotapp->setEnabled(!approve); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void RequestViewer::showDecision(const QString& staffNote, const QString& deciderNote)
{
    txtremark->setPlainText(staffNote);
    // Any state word other than "Not Approved", an empty one included, shows as Approve.
    if (m_subject.RequestNewStatus == QLatin1String("Not Approved"))
        Option2->setChecked(true);
    else
        Option1->setChecked(true);
    // Set here as well because checking Option2 while Option1 was unchecked does not toggle
    // Option1, and the connected handler would then not run.
    txtnotapp->setEnabled(Option2->isChecked());
    txtnotapp->setPlainText(deciderNote);
}

void RequestViewer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show event comes again after the window is hidden and reshown; the flag keeps a window
    // that the user has moved from jumping back to the centre.
    if (!m_placed) {
        m_placed = true;
        centreOnScreen(this);
    }
}

} // namespace pelmora::changes::ui
