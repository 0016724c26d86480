#include "widgets/MarkedGridDelegate.h"

#include "widgets/KeyFilter.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

namespace pelmora::widgets {

MarkedGridDelegate::MarkedGridDelegate(MarkedGridModel* model, QObject* parent) : CellEditorDelegate(parent), m_model(model) {}

QWidget* MarkedGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    QWidget* editor = nullptr;
    switch (editorKind(index.column())) {
    case EditorKind::List: {
        auto* list = new QComboBox(parent);
        list->setObjectName(QStringLiteral("txtCell"));
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        list->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        for (const MarkedGridCell& entry : listEntries(index.column()))
            list->addItem(entry.text, entry.key);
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
    return track(editor, index);
}

void MarkedGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (isFinished(editor))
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
    if (isFinished(editor) || !index.isValid())
        return;
    const_cast<MarkedGridDelegate*>(this)->left(editor, cellOf(editor, index));
}

bool MarkedGridDelegate::leaving(QWidget* editor, const QModelIndex& cell)
{
    left(editor, cell);
    return true;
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

} // namespace pelmora::widgets
