#pragma once

#include "commerce/PriceListPrint.h"

#include <QListWidget>

namespace pelmora::commerce::ui {

// One of the two matrix lists of the price-list print: entries with a tick box each, the matrix id
// kept with the entry. Dragging from one list and dropping on its partner moves the dragged list's
// current entry; a drop from anywhere else does nothing. The tool tip is the current entry's text.
class MatrixListBox : public QListWidget {
    Q_OBJECT
public:
    explicit MatrixListBox(QWidget* parent = nullptr);

    void setPartner(MatrixListBox* partner) { m_partner = partner; }
    void setEntries(const QList<MatrixEntry>& entries);
    void append(const MatrixEntry& entry);
    QList<qint64> ids() const;
    // The ticked entries, first to last; takeTicked also removes them.
    QList<MatrixEntry> ticked() const;
    QList<MatrixEntry> takeTicked();
    void setAllTicked(bool ticked);
    // A drop from source: its current entry moves to the end of this list. False when nothing moved
    // (the source is not the partner, or it has no current entry).
    bool dropFrom(MatrixListBox* source);

signals:
    // An entry moved in by a drop.
    void dropped();

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    static MatrixEntry entryOf(const QListWidgetItem* item);

    MatrixListBox* m_partner = nullptr;
};

} // namespace pelmora::commerce::ui
