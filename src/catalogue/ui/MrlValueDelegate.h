#pragma once

#include "widgets/MarkedGridDelegate.h"

#include <QStringList>
#include <functional>

namespace pelmora::catalogue::ui {

// The cell editors of the MRL values grid: the unit list on "Unit" (the unit names, read afresh
// at each opening), a number box of 15 characters on "MRL", "HQ LOQ" (digits and one point) and
// "Detected" (digits), a one-letter box on the three flags (Y, N, y, n).
// - Enter in a number or flag box writes its text as typed and opens the editor of the next cell:
//   one column right, from "1/2 MRL" to "MRL" of the next row (the last row stays).
// - Enter in the unit list with a unit of the list writes it and opens "Detected"; with any other
//   text it says "Please select unit from list ", empties the cell and opens the unit list again.
// - Leaving a box writes its text ("" for blanks); leaving the unit list with a text that is no
//   unit says "Please select unit1 from list " and keeps the cell.
class MrlValueDelegate : public widgets::MarkedGridDelegate {
    Q_OBJECT
public:
    MrlValueDelegate(widgets::MarkedGridModel* model, std::function<QStringList()> units, QObject* parent);

protected:
    EditorKind editorKind(int column) const override;
    QList<widgets::MarkedGridCell> listEntries(int column) const override;
    void prepareEditor(QLineEdit* box, int column) const override;
    void enterPressed(QWidget* editor, const QModelIndex& cell) override;
    void left(QWidget* editor, const QModelIndex& cell) override;

private:
    std::function<QStringList()> m_units;
};

} // namespace pelmora::catalogue::ui
