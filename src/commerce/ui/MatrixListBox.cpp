/*
 * Shows matrix entries as rows with tick boxes and moves one entry at a time between two partnered
 * lists by drag and drop. startDrag launches the drag, and the receiving list's dropEvent passes
 * the source widget to dropFrom, which takes that list's current row without reading the drag's
 * payload. Moves by tick go through takeTicked, and the caller appends the result elsewhere. A
 * partner must be set before a drop can move anything.
 */
#include "commerce/ui/MatrixListBox.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace pelmora::commerce::ui {

namespace {

constexpr int kIdRole = Qt::UserRole;
const QString kMimeType = QStringLiteral("application/x-pelmora-matrix-entry");

} // namespace

MatrixListBox::MatrixListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setMouseTracking(true);
}

void MatrixListBox::append(const MatrixEntry& entry)
{
    auto* item = new QListWidgetItem(entry.text, this);
    item->setData(kIdRole, entry.id);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
    // The view draws a tick box once an item has a check state, so even Unchecked has to be set.
    // An entry moved here therefore arrives unticked.
    item->setCheckState(Qt::Unchecked);
}

void MatrixListBox::setEntries(const QList<MatrixEntry>& entries)
{
    clear();
    for (const MatrixEntry& entry : entries)
        append(entry);
}

MatrixEntry MatrixListBox::entryOf(const QListWidgetItem* item)
{
    return {item->data(kIdRole).toLongLong(), item->text()};
}

QList<qint64> MatrixListBox::ids() const
{
    QList<qint64> ids;
    for (int i = 0; i < count(); ++i)
        ids.append(entryOf(item(i)).id);
    return ids;
}

QList<MatrixEntry> MatrixListBox::ticked() const
{
    QList<MatrixEntry> entries;
    for (int i = 0; i < count(); ++i) {
        if (item(i)->checkState() == Qt::Checked)
            entries.append(entryOf(item(i)));
    }
    return entries;
}

QList<MatrixEntry> MatrixListBox::takeTicked()
{
    const QList<MatrixEntry> entries = ticked();
    // Runs from the last row to the first because takeItem shifts the later rows up; counting
    // upwards would skip the row after each one taken.
    for (int i = count() - 1; i >= 0; --i) {
        if (item(i)->checkState() == Qt::Checked)
            delete takeItem(i);
    }
    return entries;
}

void MatrixListBox::setAllTicked(bool ticked)
{
    for (int i = 0; i < count(); ++i)
        item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool MatrixListBox::dropFrom(MatrixListBox* source)
{
    if (!source || source != m_partner || source->currentRow() < 0)
        return false;
    // takeItem hands ownership to the caller, so the old item is freed here once append has built
    // a new one from its id and text.
    std::unique_ptr<QListWidgetItem> moved(source->takeItem(source->currentRow()));
    append(entryOf(moved.get()));
    emit dropped();
    return true;
}

void MatrixListBox::startDrag(Qt::DropActions /*supportedActions*/)
{
    // Nothing is removed after exec, since the receiving list has already taken the entry out in
    // dropFrom.
    if (!currentItem())
        return;
    auto* mime = new QMimeData;
    mime->setData(kMimeType, currentItem()->text().toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

void MatrixListBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->source() == m_partner)
        event->acceptProposedAction();
    else
        event->ignore();
}

void MatrixListBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() == m_partner)
        event->acceptProposedAction();
    else
        event->ignore();
}

void MatrixListBox::dropEvent(QDropEvent* event)
{
    // A source that is no MatrixListBox casts to null, which dropFrom turns down.
    if (dropFrom(qobject_cast<MatrixListBox*>(event->source())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MatrixListBox::mouseMoveEvent(QMouseEvent* event)
{
    setToolTip(currentItem() ? currentItem()->text() : QString());
    QListWidget::mouseMoveEvent(event);
}

} // namespace pelmora::commerce::ui
