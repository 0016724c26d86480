#pragma once

#include <QWidget>

class QTableView;

namespace pelmora::changes::ui {

class ChangeGridDelegate;
class ChangeGridModel;

// The grid of approved lines with its ways of working: a click on a tick cell toggles it, a click
// or Enter on an edited column opens that column's editor, a double click sorts by the column
// (ascending, then descending, one direction for all columns), and scrolling closes an open
// editor without writing.
class ChangeGrid : public QWidget {
    Q_OBJECT
public:
    explicit ChangeGrid(QWidget* parent = nullptr);

    ChangeGridModel* model() const { return m_model; }
    ChangeGridDelegate* delegate() const { return m_delegate; }
    QTableView* view() const { return fg; }

    // Opens the editor of a cell of an edited column (nothing for other columns).
    void editCell(const QModelIndex& index);
    // Closes an open editor, writing its text as leaving it does.
    void finishEditing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cellClicked(const QModelIndex& index);

    QTableView* fg;
    ChangeGridModel* m_model;
    ChangeGridDelegate* m_delegate;
};

} // namespace pelmora::changes::ui
