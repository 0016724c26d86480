/*
 * Makes the in-place editor that a column's kind calls for and hands what the user entered to the
 * screen's left() rule. A new editor goes through track() together with its cell and is filled
 * from the model by setEditorData(). The view's commit and leaving() both end in left(), so
 * nothing here writes the model itself.
 */
#include "widgets/MarkedGridDelegate.h"

#include "widgets/KeyFilter.h"

#include <QComboBox>
#include <QLineEdit>

namespace pelmora::widgets {

MarkedGridDelegate::MarkedGridDelegate(MarkedGridModel* model, QObject* parent)
    : CellEditorDelegate(parent), m_model(model)
{
}

QWidget* MarkedGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    QWidget* editor = nullptr;
    switch (editorKind(index.column())) {
    case EditorKind::List: {
        QComboBox* list = newListEditor(parent, QStringLiteral("txtCell"));
        for (const MarkedGridCell& entry : listEntries(index.column()))
            list->addItem(entry.text, entry.key);
        editor = list;
        break;
    }
    case EditorKind::Number: {
        QLineEdit* box = newNumberBox(parent, QStringLiteral("txtCell2"));
        // The limit is set before prepareEditor(), so that a screen's narrower one is what stays.
        box->setMaxLength(255);
        prepareEditor(box, index.column());
        editor = box;
        break;
    }
    case EditorKind::Flag: {
        QLineEdit* box = newYellowBox(parent, QStringLiteral("txtCell3"));
        box->setMaxLength(1);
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
    if (!isFinished(editor))
        showText(editor, m_model->cell(index.row(), index.column()));
}

void MarkedGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    // A finished editor is passed over, so that a commit by the view does not run the leaving rule
    // for it.
    if (isFinished(editor) || !index.isValid())
        return;
    // Qt declares this override const, while left() is not: hence the cast.
    const_cast<MarkedGridDelegate*>(this)->left(editor, cellOf(editor, index));
}

bool MarkedGridDelegate::leaving(QWidget* editor, const QModelIndex& cell)
{
    left(editor, cell);
    return true;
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
    // Whole texts are compared with case ignored: "abc" finds the entry "Abc", and the result
    // carries the entry's own spelling and key.
    const int found = list->findText(text, Qt::MatchFixedString);
    if (found < 0)
        return std::nullopt;
    return MarkedGridCell{list->itemText(found), list->itemData(found)};
}

} // namespace pelmora::widgets
