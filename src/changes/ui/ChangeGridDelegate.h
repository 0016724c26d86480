#pragma once

#include <QHash>
#include <QPersistentModelIndex>
#include <QSet>
#include <QStringList>
#include <QStyledItemDelegate>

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
// editor empties its cell. discardAll() closes the open editor without writing (the grid scrolled).
class ChangeGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ChangeGridDelegate(ChangeGridModel* model, QObject* parent);

    void setLists(const QStringList& resultWords, const QStringList& unitNames, const QStringList& methodEntries);
    bool isEditing() const { return !m_cells.isEmpty(); }
    void discardAll();

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

signals:
    void moveTo(int row, int column);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QString editorText(QWidget* editor) const;
    const QStringList& listOf(int column) const;
    bool inList(int column, const QString& text) const;
    void write(const QModelIndex& cell, const QString& text) const;
    void enterPressed(QWidget* editor);
    void leave(QWidget* editor);
    void close(QWidget* editor);

    ChangeGridModel* m_model;
    QStringList m_resultWords;
    QStringList m_unitNames;
    QStringList m_methodEntries;
    mutable QHash<QWidget*, QPersistentModelIndex> m_cells; // the cell each open editor was opened on
    mutable QSet<QWidget*> m_closing;                         // editors already done with
};

} // namespace pelmora::changes::ui
