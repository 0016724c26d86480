/*
 * Moves method entries between two paired lists by drag and drop, and hands out entries by tick.
 * The list dragged from only starts the drag; the receiving list checks the source and takes the
 * partner's current entry itself. Each list must have the other as its partner for drags to work
 * both ways.
 */
#include "config/ui/MethodList.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace pelmora::config::ui {

namespace {

// Only labels the drag. The receiving side decides by the source widget and never reads this data.
const QString kMime = QStringLiteral("application/x-pelmora-method");

TeamMethod methodOf(const QListWidgetItem* item)
{
    return {item->data(Qt::UserRole).toLongLong(), item->text()};
}

} // namespace

MethodList::MethodList(QWidget* parent) : QListWidget(parent)
{
    setAcceptDrops(true);
    // Without tracking, move events would arrive only while a button is held, and the tooltip
    // would not follow plain hovering.
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void MethodList::setMethods(const QList<TeamMethod>& methods)
{
    clear();
    for (const TeamMethod& method : methods)
        append(method);
}

void MethodList::append(const TeamMethod& method)
{
    // Giving the list as parent both adds the item at the end and makes the list its owner.
    auto* item = new QListWidgetItem(method.text, this);
    item->setData(Qt::UserRole, method.id);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Entries start unticked, so one that was ticked in the partner loses its tick when it is
    // dropped here.
    item->setCheckState(Qt::Unchecked);
}

QList<TeamMethod> MethodList::methods() const
{
    QList<TeamMethod> all;
    for (int row = 0; row < count(); ++row)
        all << methodOf(item(row));
    return all;
}

QList<qint64> MethodList::ids() const
{
    QList<qint64> all;
    for (int row = 0; row < count(); ++row)
        all << item(row)->data(Qt::UserRole).toLongLong();
    return all;
}

QList<TeamMethod> MethodList::takeTicked()
{
    QList<TeamMethod> ticked;
    for (int row = 0; row < count(); ++row) {
        if (item(row)->checkState() == Qt::Checked)
            ticked << methodOf(item(row));
    }
    // Runs from the bottom because removing a row shifts those below it. With rows 1 and 2 ticked,
    // an upward loop would remove row 1, find the old row 2 at index 1 and skip it.
    for (int row = count() - 1; row >= 0; --row) {
        if (item(row)->checkState() == Qt::Checked)
            delete takeItem(row);
    }
    return ticked;
}

bool MethodList::acceptsFrom(const QObject* source) const
{
    // The partner is tested first: a drag from another application has a null source, which would
    // otherwise equal a missing partner.
    return m_partner && source == m_partner && m_partner->currentItem();
}

bool MethodList::takeDropFrom(const QObject* source)
{
    if (!acceptsFrom(source))
        return false;
    // takeItem hands ownership to the caller, so the item is copied into this list before it is
    // deleted.
    QListWidgetItem* current = m_partner->takeItem(m_partner->currentRow());
    append(methodOf(current));
    delete current;
    emit entryDropped();
    return true;
}

void MethodList::mousePressEvent(QMouseEvent* event)
{
    m_pressedAt = event->position().toPoint();
    QListWidget::mousePressEvent(event);
}

void MethodList::mouseMoveEvent(QMouseEvent* event)
{
    if (QListWidgetItem* current = currentItem())
        setToolTip(current->text());
    // Small movements stay ordinary mouse moves. With a drag distance of 10, moving 4 across and 5
    // down gives 9 and starts nothing, while 6 and 5 give 11 and start a drag.
    if (event->buttons() == Qt::NoButton
        || (event->position().toPoint() - m_pressedAt).manhattanLength() < QApplication::startDragDistance()) {
        QListWidget::mouseMoveEvent(event);
        return;
    }
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setData(kMime, QByteArray());
    drag->setMimeData(data);
    // Blocks until the drag ends. The result is not needed, since the receiving list has already
    // removed the entry from this one.
    drag->exec(Qt::MoveAction);
}

void MethodList::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepted or not, the pointer shows it: the drop cursor over the partner, no-drop elsewhere.
    if (acceptsFrom(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MethodList::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptsFrom(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MethodList::dropEvent(QDropEvent* event)
{
    if (takeDropFrom(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace pelmora::config::ui
