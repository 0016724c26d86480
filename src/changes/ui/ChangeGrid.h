#pragma once

#include <QWidget>

class QTableView;

namespace pelmora::widgets {
class MarkedGridEditing;
}

namespace pelmora::changes::ui {

class ChangeGridDelegate;
class ChangeGridModel;

// The grid of approved lines with its ways of working: a click on a tick cell toggles it, a click
// or Enter on an edited column opens that column's editor, a double click on a cell sorts by the
// column (ascending, then descending, one direction for all columns), and scrolling closes an open
// editor without writing.
class ChangeGrid : public QWidget {
    Q_OBJECT
public:
    explicit ChangeGrid(QWidget* parent = nullptr);

    ChangeGridModel* model() const { return m_model; }
    ChangeGridDelegate* delegate() const { return m_delegate; }
    QTableView* view() const { return fg; }

    // Closes an open editor, writing its text as leaving it does.
    void finishEditing();
    // Ticks or unticks every line of the search and leaves the current cell on the tick of its last
    // line: the lines not read yet are read first (up to the grid's cap), so that the grid ends
    // there and reads no further page.
    void tickAll(bool ticked);

private:
    void actOnCell(const QModelIndex& index, bool byClick);

    QTableView* fg;
    ChangeGridModel* m_model;
    ChangeGridDelegate* m_delegate;
    widgets::MarkedGridEditing* m_editing;
};

} // namespace pelmora::changes::ui
