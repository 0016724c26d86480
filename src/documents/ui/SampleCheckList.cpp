/*
 * Keeps a checkable list of sample numbers and accepts drags from its partner list alone. A drop
 * moves nothing by itself: it emits droppedFromPartner, and the receiver of the signal is left to
 * change both lists through append and removal.
 */
#include "documents/ui/SampleCheckList.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>

namespace pelmora::documents::ui {

SampleCheckList::SampleCheckList(QWidget* parent) : QListWidget(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    // Without tracking, Qt sends move events only while a button is held, and the tooltip would
    // not follow.
    setMouseTracking(true);
}

void SampleCheckList::append(const QString& sampleNo)
{
    // Giving the list as parent inserts the item at the end and makes the list its owner.
    auto* item = new QListWidgetItem(sampleNo, this);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
    item->setCheckState(Qt::Unchecked);
}

bool SampleCheckList::holds(const QString& sampleNo) const
{
    return samples().contains(sampleNo);
}

QStringList SampleCheckList::samples() const
{
    QStringList texts;
    for (int row = 0; row < count(); ++row)
        texts << item(row)->text();
    return texts;
}

QStringList SampleCheckList::checkedSamples() const
{
    QStringList texts;
    for (int row = 0; row < count(); ++row)
        if (item(row)->checkState() == Qt::Checked)
            texts << item(row)->text();
    return texts;
}

void SampleCheckList::removeChecked()
{
    // Runs from the end because taking a row shifts the later ones up: with rows 1 and 2 checked,
    // a forward loop would take row 1 and then skip the old row 2. takeItem gives up ownership,
    // hence the delete.
    for (int row = count() - 1; row >= 0; --row)
        if (item(row)->checkState() == Qt::Checked)
            delete takeItem(row);
}

bool SampleCheckList::fromPartner(const QDropEvent* event) const
{
    // A drag from another application has a null source, which would equal an unset partner
    // without the first test.
    return m_partner && event->source() == m_partner;
}

void SampleCheckList::dragEnterEvent(QDragEnterEvent* event)
{
    if (fromPartner(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SampleCheckList::dragMoveEvent(QDragMoveEvent* event)
{
    if (fromPartner(event))
        event->acceptProposedAction();
    else
        event->ignore(); // the no-drop cursor
}

void SampleCheckList::dropEvent(QDropEvent* event)
{
    if (!fromPartner(event)) {
        event->ignore();
        return;
    }
    // The move is the window's; the drag itself changes neither list.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit droppedFromPartner();
}

void SampleCheckList::mouseMoveEvent(QMouseEvent* event)
{
    if (const QListWidgetItem* current = currentItem(); current && m_tipShowsCurrent)
        setToolTip(current->text());
    QListWidget::mouseMoveEvent(event);
}

} // namespace pelmora::documents::ui
