/*
 * Joins a masked box and a button into one cell editor and turns key presses, clicks and focus
 * changes into three signals. One event filter watches both children, so the editor can tell a
 * focus move between them from a real departure.
 */
#include "booking/ui/BatchCellEditor.h"

#include "widgets/EnterKey.h"
#include "widgets/MaskedEdit.h"
#include "widgets/NamedControl.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace pelmora::booking::ui {

BatchCellEditor::BatchCellEditor(QWidget* parent) : QWidget(parent)
{
    txtBatchNO = widgets::named(new QLineEdit(this), "txtBatchNO");
    widgets::SetUpMaskedBox(txtBatchNO, widgets::kBatchNoMask);
    cmdLovList = widgets::named(new QToolButton(this), "cmdLovList");
    cmdLovList->setText(QStringLiteral("..."));
    cmdLovList->setFixedWidth(widgets::widthOfTwips(375, this));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(txtBatchNO, 1);
    layout->addWidget(cmdLovList);
    // A view gives the focus to the editor widget itself; the proxy passes it on to the box, so
    // typing works at once.
    setFocusProxy(txtBatchNO);
    setAutoFillBackground(true);

    txtBatchNO->installEventFilter(this);
    cmdLovList->installEventFilter(this);
    connect(cmdLovList, &QToolButton::clicked, this, &BatchCellEditor::pickRequested);
}

void BatchCellEditor::setBatchNo(const QString& batchNo)
{
    // The mask is emptied first so that nothing of the previous number stays behind an empty or
    // shorter one.
    widgets::ClearMaskedBox(txtBatchNO, widgets::kBatchNoMask);
    txtBatchNO->setText(batchNo);
}

QString BatchCellEditor::batchNo() const
{
    return widgets::IsMaskedEmpty(txtBatchNO) ? QString() : widgets::MaskedText(txtBatchNO);
}

void BatchCellEditor::selectAll()
{
    txtBatchNO->setFocus();
    widgets::SelectMaskedBox(txtBatchNO, widgets::kBatchNoMask);
}

bool BatchCellEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtBatchNO && widgets::isEnterPress(event)) {
        emit enterPressed();
        // Consuming the key keeps Enter from also acting on the line edit or the window behind it.
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // Moves inside the editor, and windows that open over it (a message box, the pick list),
        // keep it open.
        QWidget* next = QApplication::focusWidget();
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Tabbing from the box to the button makes the button the next focus widget; it lies
        // inside the editor, so nothing is emitted. With no next widget, as when the focus goes to
        // another application, the editor stays open too.
        if (next && !isAncestorOf(next) && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            emit leaving();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pelmora::booking::ui
