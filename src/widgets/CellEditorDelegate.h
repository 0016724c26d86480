#pragma once

#include <QHash>
#include <QPersistentModelIndex>
#include <QSet>
#include <QStyledItemDelegate>

class QComboBox;
class QFocusEvent;
class QLineEdit;

namespace pelmora::widgets {

// The cell editors of a grid that edits in place, each committing to the cell it was opened on,
// whatever cell is current by the time it closes. A subclass makes its editors (createEditor) and
// hands each to track(); Enter in an editor (or in the text box of a list editor) calls
// enterPressed, and the focus going to a widget outside the editor calls leaving, which writes
// the cell and says whether the editor closes. finish() closes an editor without its leaving
// rules; a finished editor takes no more Enter and no leaving, and discardAll() closes every open
// one so. The delegate asks the grid to make another cell current (moveTo) or to open the editor of
// another cell (editAt).
class CellEditorDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CellEditorDelegate(QObject* parent);

    // An editor is open over a cell.
    bool isEditing() const { return !m_cells.isEmpty(); }

    // Closes every open editor without writing.
    void discardAll();

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

signals:
    // The grid is to make this cell current.
    void moveTo(int row, int column);
    // The editor of this cell is to be opened.
    void editAt(int row, int column);

protected:
    // Makes a new editor one of the open ones, opened on the cell.
    QWidget* track(QWidget* editor, const QModelIndex& cell) const;
    // The cell the editor was opened on; fallback for an editor not tracked.
    QModelIndex cellOf(QWidget* editor, const QModelIndex& fallback = {}) const;
    bool isFinished(QWidget* editor) const { return m_closing.contains(editor); }
    // Closes the editor without its leaving rules.
    void finish(QWidget* editor);

    // The editors that the grids share, named as the screen names them. A list editor: editable,
    // its completion ignoring case, adding no entry of its own. A light-yellow box without a frame
    // (the colour given as #RRGGBB); a number box is one that takes digits and "." only. A date box:
    // "##-##-####".
    static QComboBox* newListEditor(QWidget* parent, const QString& name);
    static QLineEdit* newYellowBox(QWidget* parent, const QString& name,
                                   const QString& colour = QStringLiteral("#FFFFC0"));
    static QLineEdit* newNumberBox(QWidget* parent, const QString& name,
                                   const QString& colour = QStringLiteral("#FFFFC0"));
    static QLineEdit* newDateBox(QWidget* parent, const QString& name);
    // Shows the cell's text in a list editor or a box, selected.
    static void showText(QWidget* editor, const QString& text);
    // The editor's text, trimmed; an empty date mask gives an empty text.
    static QString editorText(QWidget* editor);

    virtual void enterPressed(QWidget* editor, const QModelIndex& cell) = 0;
    // The focus left the editor: writes the cell; false keeps the editor open (a value refused).
    virtual bool leaving(QWidget* editor, const QModelIndex& cell) = 0;
    // The focus left the editor for somewhere that is not leaving it (by default only the editor's
    // own drop-down): the editor stays open with nothing written.
    virtual bool keepsEditing(const QFocusEvent* event) const;

    bool eventFilter(QObject* object, QEvent* event) override;

private:
    mutable QHash<QWidget*, QPersistentModelIndex> m_cells; // the cell each open editor was opened on
    mutable QSet<QWidget*> m_closing;                       // editors already finished and closing
};

} // namespace pelmora::widgets
