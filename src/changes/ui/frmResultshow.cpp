/*
 * Shows a result request with the line's current values beside the requested ones. The constructor
 * adds its rows to the form that the base class has laid out, with "xxx" in the value fields, and
 * then calls Form_Load() to overwrite them from the hand-off copy. Without a selected line
 * Form_Load() stops at once and the placeholders stay. The decision and the two notes go through
 * the base class's showDecision().
 */
#include "changes/ui/frmResultshow.h"

#include "changes/ui/RequestFormParts.h"
#include "common/DateTexts.h"
#include "shell/WindowRegistry.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace pelmora::changes::ui {

namespace {

// Stands for a missing date of the line itself; a missing requested date is left blank instead.
const QString kEmptyDate = QStringLiteral("__-__-____");

// Read-only and not disabled, so a long result can still be scrolled, selected and copied.
QLineEdit* lockedBox(const char* name, const QColor& colour)
{
    auto* box = new QLineEdit(QStringLiteral("xxx"));
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    paintValues(box, colour);
    return box;
}

QLabel* placeholder(const char* name, const QColor& colour)
{
    QLabel* label = valueLabel(name, colour);
    label->setText(QStringLiteral("xxx"));
    return label;
}

} // namespace

frmResultshow::frmResultshow(shell::WindowContext& context)
    : RequestViewer(context.handOff, QStringLiteral("Note On Change Request of Assistant GM"))
{
    txt_result = lockedBox("txt_result", kCurrentValueColour);
    lblunit = placeholder("lblunit", kCurrentValueColour);
    lbllod = placeholder("lbllod", kCurrentValueColour);
    lblloq = placeholder("lblloq", kCurrentValueColour);
    lblcomdate = placeholder("lblcomdate", kCurrentValueColour);
    lblresultdate = placeholder("lblresultdate", kCurrentValueColour);
    txt_new_result = lockedBox("txt_new_result", kNewValueColour);
    lblnewunit = placeholder("lblnewunit", kNewValueColour);
    lblnewlod = placeholder("lblnewlod", kNewValueColour);
    lblnewloq = placeholder("lblnewloq", kNewValueColour);
    lblnewcomdate = placeholder("lblnewcomdate", kNewValueColour);
    lbluvalue = placeholder("lbluvalue", kCurrentValueColour);
    txt_item_remark = noteBox("txt_item_remark");
    txt_item_remark->setEnabled(false);
    // Checked before loading, so a viewer without a line shows Approve; the base class's handler
    // then also disables the decider's note box.
    Option1->setChecked(true);

    // Puts two fields into one form row; the equal stretch of 1 shares the spare width evenly
    // between them. The last use pairs the result date with the U value, which are two separate
    // values and not a before and after.
    const auto pair = [this](const QString& current, QWidget* now, const QString& edited, QWidget* next) {
        auto* row = new QHBoxLayout;
        row->addWidget(now, 1);
        row->addWidget(new QLabel(edited));
        row->addWidget(next, 1);
        m_values->addRow(current, row);
    };
    pair(QStringLiteral("Result :"), txt_result, QStringLiteral("Edited Result :"), txt_new_result);
    pair(QStringLiteral("Unit :"), lblunit, QStringLiteral("Edited Unit :"), lblnewunit);
    pair(QStringLiteral("LOD :"), lbllod, QStringLiteral("Edited LOD :"), lblnewlod);
    pair(QStringLiteral("LOQ :"), lblloq, QStringLiteral("Edited LOQ :"), lblnewloq);
    pair(QStringLiteral("Commence Date :"), lblcomdate, QStringLiteral("Edited Com. :"), lblnewcomdate);
    pair(QStringLiteral("Result Date :"), lblresultdate, QStringLiteral("U Value :"), lbluvalue);
    m_values->addRow(QStringLiteral("Remark :"), txt_item_remark);
    // Has to come last: Form_Load() writes through the widget pointers, which hold nothing usable
    // until the lines above have set them.
    Form_Load();
}

void frmResultshow::Form_Load()
{
    if (!hasSubject())
        return;
    // The caller chooses the text for a missing date, because the line's dates and the requested
    // date differ in this.
    const auto date = [](const std::optional<QDate>& value, const QString& none) {
        return value ? common::ScreenDate(*value) : none;
    };
    lbl_result_sampleid->setText(m_subject.SelectedSampleNo);
    lbl_result_item->setText(m_subject.SelectedItemName);
    txt_result->setText(m_subject.RequestOldResult);
    lblunit->setText(m_subject.RequestOldUnit);
    lbllod->setText(m_subject.RequestOldLod);
    lblloq->setText(m_subject.RequestOldLoq);
    lblcomdate->setText(date(m_subject.EditLineCommenceDate, kEmptyDate));
    lblresultdate->setText(date(m_subject.EditLineResultDate, kEmptyDate));
    txt_new_result->setText(m_subject.RequestNewResult);
    lblnewunit->setText(m_subject.RequestNewUnit);
    lblnewlod->setText(m_subject.RequestNewLod);
    lblnewloq->setText(m_subject.RequestNewLoq);
    // An empty text here means that the request carries no new commence date.
    lblnewcomdate->setText(date(m_subject.RequestNewCommenceDate, QString()));
    lbluvalue->setText(m_subject.EditLineUValue);
    txt_item_remark->setPlainText(m_subject.EditLineRemarks);
    // For "Not Approved" this moves the check from Option1 to Option2, which enables the decider's
    // note box; any other state word keeps Approve.
    showDecision(m_subject.RequestStaffNote, m_subject.ResultShowAgmNote);
}

} // namespace pelmora::changes::ui
