#include "documents/ui/MilestoneCellDelegate.h"

#include "common/DateTexts.h"
#include "common/ServerDates.h"
#include "documents/ui/MilestoneGridModel.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace pelmora::documents::ui {

namespace {

constexpr int kRemarkLength = 255;
const char* const kCellProperty = "milestoneCell";

bool isDateBox(const QWidget* editor)
{
    return editor->objectName() == QLatin1String("msk_fill_date");
}

QDate typedDate(const QLineEdit* box)
{
    return widgets::IsMaskedEmpty(box) ? QDate() : common::DateLiteral(box->text());
}

} // namespace

MilestoneCellDelegate::MilestoneCellDelegate(std::function<QDateTime()> serverNow, QObject* parent)
    : QStyledItemDelegate(parent), m_serverNow(std::move(serverNow))
{
}

QWidget* MilestoneCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const std::optional<Milestone> milestone = milestoneOf(index.column());
    if (!milestone)
        return nullptr;
    auto* box = new QLineEdit(parent);
    box->setProperty(kCellProperty, QVariant::fromValue(QPersistentModelIndex(index)));
    if (*milestone == Milestone::Remark) {
        box->setObjectName(QStringLiteral("txt_fill"));
        box->setMaxLength(kRemarkLength);
        box->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFC0; }"));
    } else {
        box->setObjectName(QStringLiteral("msk_fill_date"));
        widgets::SetUpMaskedBox(box, widgets::kDateMask);
    }
    return box;
}

void MilestoneCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* box = static_cast<QLineEdit*>(editor);
    const QString shown = index.data(Qt::EditRole).toString();
    if (!isDateBox(box)) {
        box->setText(shown);
        box->selectAll();
        return;
    }
    widgets::ClearMaskedBox(box, widgets::kDateMask);
    box->setText(shown.isEmpty() ? common::ServerDate(m_serverNow()) : shown);
    widgets::SelectMaskedBox(box, widgets::kDateMask);
}

void MilestoneCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* box = static_cast<QLineEdit*>(editor);
    model->setData(index, isDateBox(box) ? QVariant(typedDate(box)) : QVariant(box->text()));
}

bool MilestoneCellDelegate::accepts(QWidget* editor) const
{
    auto* box = static_cast<QLineEdit*>(editor);
    if (!isDateBox(box) || widgets::IsMaskedEmpty(box))
        return true;
    const QDate date = typedDate(box);
    if (common::IsValidDate(date) && common::IsYearInRange(m_serverNow(), date))
        return true;
    widgets::WarnInvalidDate(QStringLiteral("Date"));
    return false;
}

void MilestoneCellDelegate::finish(QWidget* editor)
{
    // The edit ends here once: the focus that leaves the box as it closes says nothing more.
    editor->removeEventFilter(this);
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool MilestoneCellDelegate::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (!editor)
        return QStyledItemDelegate::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return QStyledItemDelegate::eventFilter(watched, event);
        if (!accepts(editor)) {
            widgets::SelectMaskedBox(editor, widgets::kDateMask);
            return true;
        }
        const QPersistentModelIndex cell = editor->property(kCellProperty).value<QPersistentModelIndex>();
        finish(editor);
        if (cell.isValid())
            emit entered(cell);
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // A message box or another window over the grid keeps the edit open.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !QApplication::focusWidget())
            return false;
        if (!accepts(editor)) {
            QTimer::singleShot(0, editor, [editor] {
                editor->setFocus();
                widgets::SelectMaskedBox(editor, widgets::kDateMask);
            });
            return true;
        }
        finish(editor);
        return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

} // namespace pelmora::documents::ui
