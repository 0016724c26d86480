#pragma once

#include "booking/BookingLists.h"

#include <QAbstractTableModel>
#include <QList>

class QTreeView;

namespace pelmora::booking::ui {

// The rows of a booking list as the booking windows show them: booking date, batch text (red where
// the line says so), sample ID and booker, in the order the lines come.
class BookingLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString header;
        int twips = 1800;
        Qt::Alignment alignment = Qt::AlignCenter;
    };
    // The headers, widths and alignments of the four columns, in this order: date, batch, sample
    // ID, booker.
    explicit BookingLinesModel(QList<Column> columns, QObject* parent = nullptr);

    // Shows the list in a view in report style: whole rows selected, the columns' widths, no sort.
    void showIn(QTreeView* view);
    void setLines(QList<BookingLine> lines);
    const QList<BookingLine>& lines() const { return m_lines; }
    // The line of the view's current row, if any.
    const BookingLine* lineAt(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString text(const BookingLine& line, int column) const;

    QList<Column> m_columns;
    QList<BookingLine> m_lines;
};

} // namespace pelmora::booking::ui
