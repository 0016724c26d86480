#include "widgets/MarkedGridDelegate.h"

#include "widgets/KeyFilter.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace pelmora::widgets {

namespace {

bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

MarkedGridDelegate::MarkedGridDelegate(MarkedGridModel* model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}

QWidget* MarkedGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    QWidget* editor = nullptr;
    auto* self = const_cast<MarkedGridDelegate*>(this);
    switch (editorKind(index.column())) {
    case EditorKind::List: {
        auto* list = new QComboBox(parent);
        list->setObjectName(QStringLiteral("txtCell"));
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        list->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        for (const MarkedGridCell& entry : listEntries(index.column()))
            list->addItem(entry.text, entry.key);
        list->lineEdit()->installEventFilter(self);
        editor = list;
        break;
    }
    case EditorKind::Number: {
        auto* box = new QLineEdit(parent);
        box->setObjectName(QStringLiteral("txtCell2"));
        box->setMaxLength(255);
        box->setFrame(false);
        box->setStyleSheet(QStringLiteral("background: #FFFFC0"));
        new KeyFilter(box, QStringLiteral("0123456789."), KeyFilter::KeepTab);
        prepareEditor(box, index.column());
        editor = box;
        break;
    }
    case EditorKind::Flag: {
        auto* box = new QLineEdit(parent);
        box->setObjectName(QStringLiteral("txtCell3"));
        box->setMaxLength(1);
        box->setFrame(false);
        box->setStyleSheet(QStringLiteral("background: #FFFFC0"));
        new KeyFilter(box, QStringLiteral("YNyn"), KeyFilter::KeepTab);
        prepareEditor(box, index.column());
        editor = box;
        break;
    }
    case EditorKind::None:
        return nullptr;
    }
    m_cells.insert(editor, index);
    return editor;
}

void MarkedGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (m_closing.contains(editor))
        return;
    const QString text = m_model->cell(index.row(), index.column());
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        list->setCurrentIndex(list->findText(text, Qt::MatchFixedString));
        list->setCurrentText(text);
        list->lineEdit()->selectAll();
    } else if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        box->setText(text);
        box->selectAll();
    }
}

void MarkedGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    if (m_closing.contains(editor) || !index.isValid())
        return;
    const_cast<MarkedGridDelegate*>(this)->left(editor, m_cells.value(editor, index));
}

void MarkedGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (auto* list = qobject_cast<QComboBox*>(editor))
        list->lineEdit()->removeEventFilter(const_cast<MarkedGridDelegate*>(this));
    m_cells.remove(editor);
    m_closing.remove(editor);
    QStyledItemDelegate::destroyEditor(editor, index);
}

QString MarkedGridDelegate::editorText(QWidget* editor)
{
    if (auto* list = qobject_cast<QComboBox*>(editor))
        return list->currentText().trimmed();
    if (auto* box = qobject_cast<QLineEdit*>(editor))
        return box->text().trimmed();
    return {};
}

void MarkedGridDelegate::clearEditor(QWidget* editor)
{
    if (auto* list = qobject_cast<QComboBox*>(editor))
        list->setCurrentText(QString());
    else if (auto* box = qobject_cast<QLineEdit*>(editor))
        box->clear();
}

std::optional<MarkedGridCell> MarkedGridDelegate::entryOf(QWidget* listEditor, const QString& text)
{
    auto* list = qobject_cast<QComboBox*>(listEditor);
    if (!list || text.isEmpty())
        return std::nullopt;
    const int found = list->findText(text, Qt::MatchFixedString);
    if (found < 0)
        return std::nullopt;
    return MarkedGridCell{list->itemText(found), list->itemData(found)};
}

void MarkedGridDelegate::finish(QWidget* editor)
{
    m_closing.insert(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool MarkedGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(object);
    QWidget* editor = widget && !m_cells.contains(widget) && widget->parentWidget() && m_cells.contains(widget->parentWidget())
                          ? widget->parentWidget()
                          : widget;
    if (!editor || !m_cells.contains(editor))
        return QStyledItemDelegate::eventFilter(object, event);
    if (m_closing.contains(editor))
        return event->type() == QEvent::FocusOut || isEnter(event);
    if (isEnter(event)) {
        enterPressed(editor, m_cells.value(editor));
        return true;
    }
    if (editor != object)
        return false; // the list editor's text box: the list itself handles the rest
    if (event->type() == QEvent::FocusOut) {
        // The focus went into the editor's own parts (the drop-down of a list editor): still editing.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            return false;
        for (QWidget* focus = QApplication::focusWidget(); focus; focus = focus->parentWidget()) {
            if (focus == editor)
                return false;
        }
        left(editor, m_cells.value(editor));
        finish(editor);
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace pelmora::widgets
