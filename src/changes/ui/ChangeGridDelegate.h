#pragma once

#include "widgets/CellEditorDelegate.h"

#include <QStringList>

namespace pelmora::changes::ui {

class ChangeGridModel;

// The cell editors of the change-request grid, each laid over its cell and writing only into the
// cell it was opened on:
//   Edited Result, Edited Unit, Edited Method  a list editor (txtCell): result words (any text
//       kept), units (a text not in the list is refused with "Please select item from list "),
//       methods as code --> name;
//   Edited LOD, Edited LOQ, Note  a yellow text editor (txtCell2): digits and "." only for the
//       limits, any text of at most 255 characters for the note;
//   Edited Commenced Date  a "##-##-####" date editor (msk_fill_date): a date that is no real date
//       is refused with "Commenced Date is invalid format date " and not written.
// An Edited Result is written as the row's limits make it (below the LOD "Not Detected", below the
// LOQ "<" + LOQ), with the row's edited LOD and LOQ, else its old ones.
//
// Enter writes and moves on (moveTo) through the edited columns; from the Note to the next row's
// Edited Result (the last row stays). Leaving an editor writes a non-empty text; an emptied date
// editor empties its cell.
class ChangeGridDelegate : public widgets::CellEditorDelegate {
    Q_OBJECT
public:
    ChangeGridDelegate(ChangeGridModel* model, QObject* parent);

    void setLists(const QStringList& resultWords, const QStringList& unitNames, const QStringList& methodEntries);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // The view commits an editor (another cell made current): written as leaving it.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    void enterPressed(QWidget* editor, const QModelIndex& cell) override;
    bool leaving(QWidget* editor, const QModelIndex& cell) override;

private:
    const QStringList& listOf(int column) const;
    bool inList(int column, const QString& text) const;
    void write(const QModelIndex& cell, const QString& text) const;
    void leave(QWidget* editor, const QModelIndex& cell) const;
    // Closes the editor and makes the cell current.
    void finishAt(QWidget* editor, int row, int column);

    ChangeGridModel* m_model;
    QStringList m_resultWords;
    QStringList m_unitNames;
    QStringList m_methodEntries;
};

} // namespace pelmora::changes::ui
