#pragma once

#include "registration/ReceiptListRows.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;
class QTreeView;

namespace pelmora::registration::ui {

class ReceiptListModel;

// The receipt list LVreceipt with its move buttons: Command3 moves the selected line or item up,
// Command2 down, and the spin button SpinButton1 does the same, crossed (its upper arrow moves
// down, its lower arrow up). The buttons are never disabled.
class ReceiptListPanel : public QWidget {
    Q_OBJECT
public:
    explicit ReceiptListPanel(QWidget* parent = nullptr);

    // Replaces the rows (one model reset); nothing is selected afterwards.
    void showList(ReceiptList list);
    // Selects the row of that number (from 1) and gives the list the focus.
    void selectRowNumber(int number);
    // The selected row's place in the job and its number; nothing when no row is selected.
    std::optional<ReceiptRowSource> selectedSource() const;
    std::optional<int> selectedRowNumber() const;
    bool hasRows() const;
    // Selects the first row of the job's sample at that index, when the list shows it.
    void selectFirstRowOfSample(int sample);

    // The list's height in twips: 2760 beside the terms, 5650 over them.
    int listHeightTwips() const { return m_heightTwips; }
    void setListHeightTwips(int twips);

    ReceiptListModel* model() const { return m_model; }

signals:
    void moveUpRequested();
    void moveDownRequested();
    // A mouse button was released over the list's rows (at globalPos), after the list handled it.
    void mouseReleased(Qt::MouseButton button, const QPoint& globalPos);
    // A row was clicked with the left button.
    void rowClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReceiptListModel* m_model;
    int m_heightTwips = 0;

    // The named controls (the tests find them by objectName).
    QTreeView* LVreceipt;
    QPushButton* Command3;
    QPushButton* Command2;
    QWidget* SpinButton1;
    QToolButton* SpinUp;
    QToolButton* SpinDown;
    QLabel* lblCanceled;
};

} // namespace pelmora::registration::ui
