#include "changes/ui/ChangeGridDelegate.h"

#include "changes/ui/ChangeGridModel.h"
#include "common/DateTexts.h"
#include "tasks/ResultRules.h"
#include "widgets/EnterKey.h"
#include "widgets/KeyFilter.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace pelmora::changes::ui {

namespace {

using Column = ChangeGridModel::Column;

bool isList(int column)
{
    return column == ChangeGridModel::EditedResult || column == ChangeGridModel::EditedUnit || column == ChangeGridModel::EditedMethod;
}

bool isLimit(int column)
{
    return column == ChangeGridModel::EditedLod || column == ChangeGridModel::EditedLoq;
}

bool isRealDate(const QString& text)
{
    return common::IsValidDate(common::DateLiteral(text));
}

const int kNoteLength = 255;

} // namespace

ChangeGridDelegate::ChangeGridDelegate(ChangeGridModel* model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}

void ChangeGridDelegate::setLists(const QStringList& resultWords, const QStringList& unitNames, const QStringList& methodEntries)
{
    m_resultWords = resultWords;
    m_unitNames = unitNames;
    m_methodEntries = methodEntries;
}

const QStringList& ChangeGridDelegate::listOf(int column) const
{
    if (column == ChangeGridModel::EditedResult)
        return m_resultWords;
    return column == ChangeGridModel::EditedUnit ? m_unitNames : m_methodEntries;
}

bool ChangeGridDelegate::inList(int column, const QString& text) const
{
    return listOf(column).contains(text);
}

QWidget* ChangeGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int column = index.column();
    QWidget* editor = nullptr;
    if (isList(column)) {
        auto* list = new QComboBox(parent);
        list->setObjectName(QStringLiteral("txtCell"));
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        list->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        if (column == ChangeGridModel::EditedMethod)
            list->addItem(QString()); // no method
        list->addItems(listOf(column));
        list->lineEdit()->installEventFilter(const_cast<ChangeGridDelegate*>(this));
        editor = list;
    } else if (isLimit(column) || column == ChangeGridModel::Note) {
        auto* box = new QLineEdit(parent);
        box->setObjectName(QStringLiteral("txtCell2"));
        box->setFrame(false);
        box->setStyleSheet(QStringLiteral("background: #FFFF80"));
        if (isLimit(column))
            new widgets::KeyFilter(box, QStringLiteral("0123456789."), widgets::KeyFilter::KeepTab);
        else
            box->setMaxLength(kNoteLength);
        editor = box;
    } else if (column == ChangeGridModel::EditedCommenceDate) {
        auto* box = new QLineEdit(parent);
        box->setObjectName(QStringLiteral("msk_fill_date"));
        widgets::SetUpMaskedBox(box, widgets::kDateMask);
        editor = box;
    }
    if (editor) {
        editor->installEventFilter(const_cast<ChangeGridDelegate*>(this));
        m_cells.insert(editor, index);
    }
    return editor;
}

void ChangeGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (m_closing.contains(editor))
        return;
    const QString text = m_model->cell(index.row(), index.column());
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        list->setCurrentText(text);
        list->lineEdit()->selectAll();
    } else if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        box->setText(text);
        box->selectAll();
    }
}

QString ChangeGridDelegate::editorText(QWidget* editor) const
{
    if (auto* list = qobject_cast<QComboBox*>(editor))
        return list->currentText().trimmed();
    if (auto* box = qobject_cast<QLineEdit*>(editor))
        return widgets::IsMaskedEmpty(box) ? QString() : box->text().trimmed();
    return {};
}

void ChangeGridDelegate::write(const QModelIndex& cell, const QString& text) const
{
    QString value = text;
    if (cell.column() == ChangeGridModel::EditedResult) {
        // The row's own limits: the edited ones, else the line's.
        const auto limit = [&](int edited, int old) {
            const QString typed = m_model->cell(cell.row(), edited);
            return typed.isEmpty() ? m_model->cell(cell.row(), old) : typed;
        };
        if (const std::optional<QString> converted = tasks::ResultFromLimits(
                text, limit(ChangeGridModel::EditedLod, ChangeGridModel::OldLod), limit(ChangeGridModel::EditedLoq, ChangeGridModel::OldLoq)))
            value = *converted;
    }
    m_model->setData(cell, value);
}

void ChangeGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    // Editors write through enterPressed() and leave(); a commit asked for by the view writes as
    // leaving does.
    if (m_closing.contains(editor) || !index.isValid())
        return;
    const_cast<ChangeGridDelegate*>(this)->leave(editor);
}

void ChangeGridDelegate::leave(QWidget* editor)
{
    const QModelIndex cell = m_cells.value(editor);
    if (!cell.isValid() || m_closing.contains(editor))
        return;
    const int column = cell.column();
    const QString text = editorText(editor);
    if (isList(column)) {
        if (text.isEmpty()) {
            // nothing written
        } else if (column == ChangeGridModel::EditedUnit && !inList(column, text)) {
            widgets::ShowWarning(QStringLiteral("Please select item from list "));
        } else {
            write(cell, text);
        }
    } else if (column == ChangeGridModel::EditedCommenceDate) {
        if (text.isEmpty())
            write(cell, QString());
        else if (isRealDate(text))
            write(cell, text);
        else
            widgets::WarnInvalidDate(QStringLiteral("Commenced Date"));
    } else {
        write(cell, text);
    }
    close(editor);
}

void ChangeGridDelegate::enterPressed(QWidget* editor)
{
    const QModelIndex cell = m_cells.value(editor);
    if (!cell.isValid())
        return;
    const int row = cell.row();
    const int column = cell.column();
    const QString text = editorText(editor);
    if (isList(column)) {
        if (!text.isEmpty() && column != ChangeGridModel::EditedResult && !inList(column, text)) {
            widgets::ShowWarning(QStringLiteral("Please select item from list "));
            write(cell, QString());
            close(editor);
            emit moveTo(row, column);
            return;
        }
        write(cell, text);
        close(editor);
        emit moveTo(row, column + 1);
    } else if (column == ChangeGridModel::EditedCommenceDate) {
        if (text.isEmpty())
            return;
        if (!isRealDate(text)) {
            widgets::WarnInvalidDate(QStringLiteral("Commenced Date"));
            close(editor);
            emit moveTo(row, column);
            return;
        }
        write(cell, text);
        close(editor);
        emit moveTo(row, column + 1);
    } else {
        write(cell, text);
        close(editor);
        if (column != ChangeGridModel::Note)
            emit moveTo(row, column + 1);
        else if (row + 1 < m_model->rowCount())
            emit moveTo(row + 1, ChangeGridModel::EditedResult);
        else
            emit moveTo(row, column);
    }
}

void ChangeGridDelegate::close(QWidget* editor)
{
    if (m_closing.contains(editor))
        return;
    m_closing.insert(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void ChangeGridDelegate::discardAll()
{
    for (QWidget* editor : m_cells.keys())
        close(editor);
}

void ChangeGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (auto* list = qobject_cast<QComboBox*>(editor))
        list->lineEdit()->removeEventFilter(const_cast<ChangeGridDelegate*>(this));
    m_cells.remove(editor);
    m_closing.remove(editor);
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool ChangeGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(object);
    QWidget* editor = widget && !m_cells.contains(widget) && widget->parentWidget() && m_cells.contains(widget->parentWidget())
                          ? widget->parentWidget()
                          : widget;
    if (!editor || !m_cells.contains(editor))
        return QStyledItemDelegate::eventFilter(object, event);
    if (m_closing.contains(editor))
        return event->type() == QEvent::FocusOut || widgets::isEnterPress(event);
    if (widgets::isEnterPress(event)) {
        enterPressed(editor);
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // The focus went into the editor's own parts (the list of a list editor): still editing.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            return false;
        for (QWidget* focus = QApplication::focusWidget(); focus; focus = focus->parentWidget()) {
            if (focus == editor)
                return false;
        }
        leave(editor);
        return true;
    }
    if (editor != object)
        return false;
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace pelmora::changes::ui
