#pragma once

#include "widgets/QueryTableModel.h"

namespace pelmora::changes::ui {

// How a request list paints its rows.
struct RequestListPaint {
    int overdueThrough = -1; // rows of overdue lines (due_over 1) are red up to this column
    int statusColumn = -1;   // blue when statusField holds 'A', else red
    QString statusField;
    bool boldRows = false; // every cell bold; otherwise the first column only
};

// A list of change requests (a row per request, ticked when the list is checkable): the columns
// that a screen declares, painted as it says. The font is the lists' "Tahoma" 8.
class RequestListModel : public widgets::QueryTableModel {
    Q_OBJECT
public:
    RequestListModel(QList<widgets::QueryColumn> columns, RequestListPaint paint, QObject* parent = nullptr);

    // The row's column by name, as the records read it.
    QVariant field(int row, const QString& name) const { return valueAt(row, name); }
    // A shown cell's text, also of a row not yet handed to the view.
    QString shownText(int row, int column) const { return cellText(row, column); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    RequestListPaint m_paint;
};

} // namespace pelmora::changes::ui
