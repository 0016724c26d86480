/*
 * Joins a table view, its model and its delegate, and lets MarkedGridEditing drive them. That
 * object reports the cell acted on to actOnCell, which either toggles a tick or asks it to open
 * the cell's editor. The model is built first because the delegate and the editing object both
 * take it.
 */
#include "changes/ui/ChangeGrid.h"

#include "changes/ui/ChangeGridDelegate.h"
#include "changes/ui/ChangeGridModel.h"
#include "widgets/BusyCursor.h"
#include "widgets/MarkedGridEditing.h"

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
    m_editing = new widgets::MarkedGridEditing(
        fg, m_model, m_delegate, [this](const QModelIndex& cell, bool byClick) { actOnCell(cell, byClick); },
        {.onScroll = widgets::ScrolledEditor::Discard, .sortOnHeader = false});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fg);
}

// Enter on a tick cell does nothing, since only a click toggles. Cells that are neither tick nor
// editable are ignored.
void ChangeGrid::actOnCell(const QModelIndex& index, bool byClick)
{
    if (!index.isValid())
        return;
    if (index.column() == ChangeGridModel::Tick) {
        if (byClick)
            m_model->toggleMark(index.row());
    } else if (m_model->isEditable(index.column())) {
        m_editing->editCell(index.row(), index.column());
    }
}

void ChangeGrid::finishEditing()
{
    m_editing->finishEditing();
}

void ChangeGrid::tickAll(bool ticked)
{
    const widgets::BusyCursor busy;
    // Reading comes before the row count is used below, so that the last row is the last line read
    // and not the end of the first page.
    m_model->readAllRows();
    m_model->setAllTicked(ticked);
    // With no rows the last index would be -1.
    if (m_model->rowCount() == 0)
        return;
    // The lines just read are laid out first: the view scrolls no further than it has laid out.
    fg->doItemsLayout();
    fg->setCurrentIndex(m_model->index(m_model->rowCount() - 1, ChangeGridModel::Tick));
}

} // namespace pelmora::changes::ui
