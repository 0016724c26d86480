#include "changes/ui/ChangeGrid.h"

#include "changes/ui/ChangeGridDelegate.h"
#include "changes/ui/ChangeGridModel.h"
#include "widgets/EnterKey.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace pelmora::changes::ui {

ChangeGrid::ChangeGrid(QWidget* parent) : QWidget(parent)
{
    fg = new QTableView;
    fg->setObjectName(QStringLiteral("fg"));
    m_model = new ChangeGridModel(this);
    m_delegate = new ChangeGridDelegate(m_model, this);
    fg->setModel(m_model);
    fg->setItemDelegate(m_delegate);
    fg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fg->setSelectionMode(QAbstractItemView::SingleSelection);
    fg->verticalHeader()->hide();
    fg->verticalHeader()->setDefaultSectionSize(fg->fontMetrics().height() + 6);
    fg->horizontalHeader()->setHighlightSections(false);
    ChangeGridModel::layOut(fg);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fg);

    fg->installEventFilter(this);
    connect(fg, &QTableView::clicked, this, &ChangeGrid::cellClicked);
    connect(fg, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { m_model->sortOn(index.column()); });
    for (QScrollBar* bar : {fg->verticalScrollBar(), fg->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, m_delegate, &ChangeGridDelegate::discardAll);
    connect(m_delegate, &ChangeGridDelegate::moveTo, this, [this](int row, int column) {
        fg->setCurrentIndex(m_model->index(row, column));
        fg->setFocus(Qt::OtherFocusReason);
    });
}

void ChangeGrid::cellClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    if (index.column() == ChangeGridModel::Tick)
        m_model->toggleTick(index.row());
    else
        editCell(index);
}

void ChangeGrid::editCell(const QModelIndex& index)
{
    if (!index.isValid() || !ChangeGridModel::isEdited(index.column()))
        return;
    fg->setCurrentIndex(index);
    fg->edit(index);
}

void ChangeGrid::finishEditing()
{
    if (!m_delegate->isEditing())
        return;
    if (QWidget* editor = fg->indexWidget(fg->currentIndex()))
        editor->clearFocus();
    fg->setFocus(Qt::OtherFocusReason);
}

bool ChangeGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == fg && widgets::isEnterPress(event) && !m_delegate->isEditing()) {
        editCell(fg->currentIndex());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pelmora::changes::ui
