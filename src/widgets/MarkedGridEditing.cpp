#include "widgets/MarkedGridEditing.h"

#include "widgets/MarkedGridDelegate.h"
#include "widgets/MarkedGridModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>

namespace pelmora::widgets {

MarkedGridEditing::MarkedGridEditing(QTableView* view, MarkedGridDelegate* delegate, CellRule rule)
    : QObject(view), m_view(view), m_delegate(delegate), m_rule(std::move(rule))
{
    MarkedGridModel* model = delegate->model();
    view->setItemDelegate(delegate);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setHighlightSections(false);
    model->layOut(view);

    view->installEventFilter(this);
    connect(view, &QTableView::clicked, this, [this](const QModelIndex& cell) { m_rule(cell, true); });
    connect(view, &QTableView::doubleClicked, model, [model](const QModelIndex& cell) { model->sortOn(cell.column()); });
    connect(view->horizontalHeader(), &QHeaderView::sectionDoubleClicked, model, &MarkedGridModel::sortOn);
    // An editor is not left over a cell that scrolls away: it commits to its own cell and closes.
    for (QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &MarkedGridEditing::finishEditing);
    connect(delegate, &MarkedGridDelegate::moveTo, this, &MarkedGridEditing::showCell);
    connect(delegate, &MarkedGridDelegate::editAt, this, &MarkedGridEditing::editCell);
}

void MarkedGridEditing::editCell(int row, int column)
{
    const QModelIndex cell = m_view->model()->index(row, column);
    m_view->setCurrentIndex(cell);
    m_view->edit(cell);
}

void MarkedGridEditing::showCell(int row, int column)
{
    m_view->setCurrentIndex(m_view->model()->index(row, column));
    m_view->setFocus(Qt::OtherFocusReason);
}

void MarkedGridEditing::finishEditing()
{
    if (m_delegate->isEditing())
        m_view->setFocus(Qt::OtherFocusReason);
}

bool MarkedGridEditing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress && !m_delegate->isEditing()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_rule(m_view->currentIndex(), false);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pelmora::widgets
