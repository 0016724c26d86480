/*
 * Keeps a table of the open editors with the cell each was opened on, and turns the events that
 * reach them into calls of the subclass. track() enters an editor, eventFilter() sends Enter to
 * enterPressed() and a lost focus to leaving(), finish() marks the editor and asks for its
 * closing, and destroyEditor() drops it from both tables. Between those last two an editor is
 * still tracked, but gets neither call.
 */
#include "widgets/CellEditorDelegate.h"

#include "widgets/EnterKey.h"
#include "widgets/KeyFilter.h"
#include "widgets/MaskedEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace pelmora::widgets {

CellEditorDelegate::CellEditorDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* CellEditorDelegate::track(QWidget* editor, const QModelIndex& cell) const
{
    if (!editor)
        return nullptr;
    // eventFilter() recognises the text box through its parent. The cast is needed because this
    // method is const, while an event filter must be a non-const object.
    if (auto* list = qobject_cast<QComboBox*>(editor); list && list->lineEdit())
        list->lineEdit()->installEventFilter(const_cast<CellEditorDelegate*>(this));
    // Stored as a persistent index, so the entry follows its cell when rows are inserted or
    // sorted, and turns invalid when its row is removed.
    m_cells.insert(editor, cell);
    return editor;
}

QModelIndex CellEditorDelegate::cellOf(QWidget* editor, const QModelIndex& fallback) const
{
    return m_cells.value(editor, fallback);
}

void CellEditorDelegate::finish(QWidget* editor)
{
    // Marked before the signal: closing can take the focus away, and that FocusOut would otherwise
    // call leaving() and write the cell.
    m_closing.insert(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void CellEditorDelegate::discardAll()
{
    // keys() is a copy, so entries removed while the editors close do not upset the loop.
    for (QWidget* editor : m_cells.keys()) {
        if (!isFinished(editor))
            finish(editor);
    }
}

QComboBox* CellEditorDelegate::newListEditor(QWidget* parent, const QString& name)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(true);
    // Typing finds an entry whatever its case; a text that is no entry stays a text.
    list->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
}

QLineEdit* CellEditorDelegate::newYellowBox(QWidget* parent, const QString& name, const QString& colour)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFrame(false);
    box->setStyleSheet(QStringLiteral("background: %1").arg(colour));
    return box;
}

QLineEdit* CellEditorDelegate::newNumberBox(QWidget* parent, const QString& name, const QString& colour)
{
    QLineEdit* box = newYellowBox(parent, name, colour);
    new KeyFilter(box, QStringLiteral("0123456789."), KeyFilter::KeepTab);
    return box;
}

QLineEdit* CellEditorDelegate::newDateBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    SetUpMaskedBox(box, kDateMask);
    return box;
}

void CellEditorDelegate::showText(QWidget* editor, const QString& text)
{
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // The search ignores case and gives -1 for a text that is no entry. The next line then
        // shows the cell's own text: for "abc" with an entry "ABC", that entry is current but the
        // box reads "abc".
        list->setCurrentIndex(list->findText(text, Qt::MatchFixedString));
        list->setCurrentText(text);
        list->lineEdit()->selectAll();
    } else if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        box->setText(text);
        box->selectAll();
    }
}

QString CellEditorDelegate::editorText(QWidget* editor)
{
    if (auto* list = qobject_cast<QComboBox*>(editor))
        return list->currentText().trimmed();
    if (auto* box = qobject_cast<QLineEdit*>(editor))
        return IsMaskedEmpty(box) ? QString() : box->text().trimmed();
    return {};
}

void CellEditorDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (auto* list = qobject_cast<QComboBox*>(editor); list && list->lineEdit())
        list->lineEdit()->removeEventFilter(const_cast<CellEditorDelegate*>(this));
    // The base class deletes the editor later, not at once. Both entries must go now, or a new
    // editor at the same address could start out as finished.
    m_cells.remove(editor);
    m_closing.remove(editor);
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool CellEditorDelegate::keepsEditing(const QFocusEvent* event) const
{
    // The focus went into the editor's own parts (the drop-down of a list editor): still editing.
    return event->reason() == Qt::PopupFocusReason;
}

bool CellEditorDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // A tracked widget stands for itself; an untracked child of a tracked one, such as a list's
    // text box, stands for its parent.
    QWidget* editor =
        widget && !m_cells.contains(widget) && widget->parentWidget() && m_cells.contains(widget->parentWidget())
            ? widget->parentWidget()
            : widget;
    if (!editor || !m_cells.contains(editor))
        return QStyledItemDelegate::eventFilter(object, event);
    // A closing editor has had its turn: a further FocusOut or Enter is swallowed, so that nothing
    // is written twice or after a discard.
    if (m_closing.contains(editor))
        return event->type() == QEvent::FocusOut || isEnterPress(event);
    if (isEnterPress(event)) {
        enterPressed(editor, m_cells.value(editor));
        // Consumed, because the base class would commit and close the editor on Enter by itself.
        return true;
    }
    if (editor != object)
        return false; // the list editor's text box: the list itself handles the rest
    if (event->type() == QEvent::FocusOut) {
        if (keepsEditing(static_cast<QFocusEvent*>(event)))
            return false;
        // The focus may have gone to a child of the editor, so the parents of the focus widget are
        // searched. With no focus widget the loop does nothing and leaving() is called.
        for (QWidget* focus = QApplication::focusWidget(); focus; focus = focus->parentWidget()) {
            if (focus == editor)
                return false;
        }
        if (leaving(editor, m_cells.value(editor)))
            finish(editor);
        // Also true when leaving() refused: the base class would close the editor on this event.
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace pelmora::widgets
