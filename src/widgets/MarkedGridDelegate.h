#pragma once

#include "widgets/CellEditorDelegate.h"
#include "widgets/MarkedGridModel.h"

#include <optional>

class QLineEdit;

namespace pelmora::widgets {

// The cell editors of a marked grid, laid over their cell: a list editor ("txtCell", an editable
// list whose entries carry their keys), a number editor ("txtCell2", light yellow, at most 255
// characters, digits and "." only) and a flag editor ("txtCell3", light yellow, one of Y, N, y, n),
// each committing to the cell it was opened on. A screen says which editor a column takes, what
// its list holds, and what Enter and leaving the editor do; the grid moves its current cell
// (moveTo) or opens the editor of another cell (editAt) when asked.
class MarkedGridDelegate : public CellEditorDelegate {
    Q_OBJECT
public:
    enum class EditorKind { None, List, Number, Flag };

    MarkedGridDelegate(MarkedGridModel* model, QObject* parent);

    EditorKind kindOf(int column) const { return editorKind(column); }
    MarkedGridModel* model() const { return m_model; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // The view commits an editor (another cell made current): the screen's leaving rules.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    virtual EditorKind editorKind(int column) const = 0;
    // The entries of the column's list editor, read when the editor opens.
    virtual QList<MarkedGridCell> listEntries(int column) const = 0;
    // A number or flag editor just made for the column: a screen narrows its length or its keys.
    virtual void prepareEditor(QLineEdit*, int) const {}
    // Enter in the editor (enterPressed): the screen writes the cell, finishes the editor and moves on.
    // The editor is left (the focus went elsewhere): the screen writes the cell it was opened on.
    virtual void left(QWidget* editor, const QModelIndex& cell) = 0;

    static void clearEditor(QWidget* editor);
    // The list entry whose text is the given one (case ignored), if any.
    static std::optional<MarkedGridCell> entryOf(QWidget* listEditor, const QString& text);

private:
    bool leaving(QWidget* editor, const QModelIndex& cell) override;

    MarkedGridModel* m_model;
};

} // namespace pelmora::widgets
