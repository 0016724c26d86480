/*
 * Opens an editor over a milestone cell, checks what was typed and writes it into the grid model.
 * createEditor picks the kind of box from the column and setEditorData fills it; afterwards Enter
 * goes through enterPressed and a loss of focus through leaving, both of which call accepts before
 * write. The view's own commit comes through setModelData, which goes straight to write. An editor
 * that the base class reports as finished is neither filled nor committed again.
 */
#include "documents/ui/MilestoneCellDelegate.h"

#include "common/DateTexts.h"
#include "common/ServerDates.h"
#include "documents/ui/MilestoneGridModel.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace pelmora::documents::ui {

namespace {

constexpr int kRemarkLength = 255;

// The object name given in createEditor is what tells a date box from the remark box, so the two
// places must keep the same name.
bool isDateBox(const QWidget* editor)
{
    return editor->objectName() == QLatin1String("msk_fill_date");
}

// An empty box and an unreadable date can both come back as an invalid QDate, so accepts tests for
// the empty mask first.
QDate typedDate(const QLineEdit* box)
{
    return widgets::IsMaskedEmpty(box) ? QDate() : common::DateLiteral(box->text());
}

} // namespace

MilestoneCellDelegate::MilestoneCellDelegate(MilestoneGridModel* model, std::function<QDateTime()> serverNow,
                                             QObject* parent)
    : widgets::CellEditorDelegate(parent), m_model(model), m_serverNow(std::move(serverNow))
{
}

QWidget* MilestoneCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex& index) const
{
    const std::optional<Milestone> milestone = milestoneOf(index.column());
    // With no editor returned, the view opens nothing on columns that hold no milestone.
    if (!milestone)
        return nullptr;
    auto* box = new QLineEdit(parent);
    if (*milestone == Milestone::Remark) {
        box->setObjectName(QStringLiteral("txt_fill"));
        box->setMaxLength(kRemarkLength);
        box->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFC0; }"));
    } else {
        box->setObjectName(QStringLiteral("msk_fill_date"));
        widgets::SetUpMaskedBox(box, widgets::kDateMask);
    }
    return track(box, index);
}

void MilestoneCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (isFinished(editor))
        return;
    auto* box = static_cast<QLineEdit*>(editor);
    const QString shown = m_model->cell(index.row(), index.column());
    if (!isDateBox(box)) {
        box->setText(shown);
        box->selectAll();
        return;
    }
    widgets::ClearMaskedBox(box, widgets::kDateMask);
    box->setText(shown.isEmpty() ? common::ServerDate(m_serverNow()) : shown);
    widgets::SelectMaskedBox(box, widgets::kDateMask);
}

void MilestoneCellDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    if (!isFinished(editor) && index.isValid())
        write(static_cast<QLineEdit*>(editor), cellOf(editor, index));
}

void MilestoneCellDelegate::write(QLineEdit* box, const QModelIndex& cell) const
{
    const std::optional<Milestone> milestone = milestoneOf(cell.column());
    if (!milestone)
        return;
    if (*milestone == Milestone::Remark) {
        m_model->setCell(cell.row(), cell.column(), box->text());
        return;
    }
    const QDate date = typedDate(box);
    // An emptied box gives a null date, which is passed on as no value and clears the cell.
    m_model->setDate(cell.row(), *milestone, date.isValid() ? std::optional(date) : std::nullopt);
}

bool MilestoneCellDelegate::accepts(QLineEdit* box) const
{
    if (!isDateBox(box) || widgets::IsMaskedEmpty(box))
        return true;
    const QDate date = typedDate(box);
    if (common::IsValidDate(date) && common::IsYearInRange(m_serverNow(), date))
        return true;
    widgets::WarnInvalidDate(QStringLiteral("Date"));
    return false;
}

void MilestoneCellDelegate::enterPressed(QWidget* editor, const QModelIndex& cell)
{
    auto* box = static_cast<QLineEdit*>(editor);
    if (!accepts(box)) {
        // Only a date box can be refused, since accepts lets every remark through, so the date
        // mask is right here.
        widgets::SelectMaskedBox(box, widgets::kDateMask);
        return;
    }
    // The write comes before finish(), and an invalid index does no harm to it: its column is -1,
    // which is no milestone, so nothing is written.
    write(box, cell);
    finish(editor);
    if (!cell.isValid())
        return;
    // Enter in RawColumn (8) moves to 9, and in SendMailColumn (11) to the remark in 12. The
    // remark opens RawColumn of the next row; on the last row no signal is sent.
    if (cell.column() != RemarkColumn)
        emit moveTo(cell.row(), cell.column() == SendMailColumn ? RemarkColumn : cell.column() + 1);
    else if (cell.row() + 1 < m_model->rowCount())
        emit editAt(cell.row() + 1, RawColumn);
}

bool MilestoneCellDelegate::leaving(QWidget* editor, const QModelIndex& cell)
{
    auto* box = static_cast<QLineEdit*>(editor);
    if (!accepts(box)) {
        // The focus change is still under way here, so taking the focus back waits for the next
        // turn of the event loop. With the box as context, the call is dropped if the box is
        // deleted before then.
        QTimer::singleShot(0, box, [box] {
            box->setFocus();
            widgets::SelectMaskedBox(box, widgets::kDateMask);
        });
        return false;
    }
    write(box, cell);
    return true;
}

bool MilestoneCellDelegate::keepsEditing(const QFocusEvent* event) const
{
    // Besides the base class's cases, the edit survives a switch of the active window and a moment
    // when no widget of the application has the focus, as when the date warning comes up.
    return widgets::CellEditorDelegate::keepsEditing(event) || event->reason() == Qt::ActiveWindowFocusReason
           || !QApplication::focusWidget();
}

} // namespace pelmora::documents::ui
