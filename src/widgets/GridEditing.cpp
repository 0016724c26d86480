/*
 * Ties a table view to its delegate and to two callbacks of the screen, one for acting on a cell
 * and one for sorting. The view's own edit triggers are off, so an editor opens through
 * editCell(), called by the screen's rule or by the delegate's signal. Clicks and Enter lead to
 * the rule, while scrolling leads to the delegate or to finishEditing().
 */
#include "widgets/GridEditing.h"

#include "widgets/CellEditorDelegate.h"
#include "widgets/EnterKey.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace pelmora::widgets {

GridEditing::GridEditing(QTableView* view, CellEditorDelegate* delegate, CellRule rule,
                         std::function<void(int column)> sortOn, GridEditingRules rules)
    : QObject(view), m_view(view), m_delegate(delegate), m_rule(std::move(rule))
{
    view->setItemDelegate(delegate);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setHighlightSections(false);

    view->installEventFilter(this);
    // The first click of a double click has already run the rule by the time the column is sorted.
    connect(view, &QTableView::clicked, this, [this](const QModelIndex& cell) { m_rule(cell, true); });
    connect(view, &QTableView::doubleClicked, this, [sortOn](const QModelIndex& cell) { sortOn(cell.column()); });
    if (rules.sortOnHeader)
        connect(view->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, sortOn);
    // An editor is not left over a cell that scrolls away: it commits to its own cell and closes,
    // or closes without writing.
    for (QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()}) {
        // Follow matches neither branch, so scrolling is then left unconnected.
        if (rules.onScroll == ScrolledEditor::Commit)
            connect(bar, &QScrollBar::valueChanged, this, &GridEditing::finishEditing);
        else if (rules.onScroll == ScrolledEditor::Discard)
            connect(bar, &QScrollBar::valueChanged, delegate, &CellEditorDelegate::discardAll);
    }
    connect(delegate, &CellEditorDelegate::moveTo, this, &GridEditing::showCell);
    connect(delegate, &CellEditorDelegate::editAt, this, &GridEditing::editCell);
}

void GridEditing::editCell(int row, int column)
{
    const QModelIndex cell = m_view->model()->index(row, column);
    m_view->setCurrentIndex(cell);
    m_view->edit(cell);
}

void GridEditing::showCell(int row, int column)
{
    m_view->setCurrentIndex(m_view->model()->index(row, column));
    m_view->setFocus(Qt::OtherFocusReason);
}

void GridEditing::finishEditing()
{
    // Taking the focus back is what ends the editor. Without the test, each scroll would pull the
    // focus into the grid even when no cell is being edited.
    if (m_delegate->isEditing())
        m_view->setFocus(Qt::OtherFocusReason);
}

bool GridEditing::eventFilter(QObject* watched, QEvent* event)
{
    // Enter typed while an editor is open is not taken here. With no current cell, the rule gets
    // an invalid index.
    if (watched == m_view && isEnterPress(event) && !m_delegate->isEditing()) {
        m_rule(m_view->currentIndex(), false);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pelmora::widgets
