#pragma once

#include "commerce/QuotationLines.h"

#include <QWidget>

class QPushButton;
class QTableWidget;

namespace pelmora::commerce::ui {

// The lines of the quotation in their grid (test items, methods, unit prices; a group's members
// under it), with Items to pick them and Delete for the line or member chosen.
class QuotationLinesPanel : public QWidget {
    Q_OBJECT
public:
    explicit QuotationLinesPanel(QWidget* parent = nullptr);

    // The columns' headers and widths as a new quotation shows them.
    void resetColumns();
    // Shows the lines, no row chosen.
    void showLines(const QList<TestLineRecord>& lines);
    // No row chosen.
    void clearChoice();
    // Items and Delete stay enabled only where the user may pick items and delete lines.
    void restrictActions(bool mayDeleteLines, bool mayPickItems);

signals:
    // A row chosen (1 for the first).
    void rowChosen(int row);
    void itemsClicked();
    void deleteClicked();
    // Enter in the grid.
    void enterPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidget* MfgQuotation;
    QPushButton* cmd_quo_group;
    QPushButton* Command2;
};

} // namespace pelmora::commerce::ui
