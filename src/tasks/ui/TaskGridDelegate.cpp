/*
 * Gives the editable columns of the task grid their editors and carries the entered text into the
 * model. createEditor() picks the kind of editor by column and setEditorData() fills it. From
 * there a text takes one of two ways: enterPressed() writes it, finishes the editor and names the
 * next cell, while leaving() checks a date and passes on to setModelData(). The two ways treat an
 * empty text differently, so a change to one column's rule has to be weighed in both.
 */
#include "tasks/ui/TaskGridDelegate.h"

#include "common/DateTexts.h"
#include "widgets/MessageBoxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace pelmora::tasks::ui {

namespace {

bool isLimit(int column)
{
    return column == TaskGridModel::Lod || column == TaskGridModel::Loq || column == TaskGridModel::UValue;
}

bool isDate(int column)
{
    return column == TaskGridModel::ResultDate || column == TaskGridModel::CommencedDate;
}

} // namespace

TaskGridDelegate::TaskGridDelegate(TaskGridModel* model, QObject* parent) : CellEditorDelegate(parent), m_model(model)
{
}

// An open editor keeps the entries it was created with, while unitEntry() reads the list as it
// stands at commit.
void TaskGridDelegate::setLists(const QStringList& resultWords, const QStringList& unitNames)
{
    m_resultWords = resultWords;
    m_unitNames = unitNames;
}

QWidget* TaskGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int column = index.column();
    QWidget* editor = nullptr;
    if (column == TaskGridModel::Result || column == TaskGridModel::Unit) {
        QComboBox* list = newListEditor(parent, QStringLiteral("txtCell"));
        list->addItems(column == TaskGridModel::Result ? m_resultWords : m_unitNames);
        editor = list;
    } else if (isLimit(column)) {
        QLineEdit* box = newNumberBox(parent, QStringLiteral("txtcell2"));
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        editor = box;
    } else if (isDate(column)) {
        editor = newDateBox(parent, QStringLiteral("MaskComDate"));
    }
    return track(editor, index);
}

void TaskGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (isFinished(editor))
        return;
    // An empty date cell opens with today's date, and leaving commits that like a typed one. Of a
    // filled cell only the ten characters that fit the "##-##-####" mask are shown.
    const QString text = m_model->cell(index.row(), index.column());
    if (isDate(index.column()))
        showText(editor, text.isEmpty() ? common::ScreenDate(m_model->today()) : text.left(10));
    else
        showText(editor, text);
}

// Empty text matches nothing, even if the list holds an empty name. Callers write the list's entry
// and not the typed text, so "MG/KG" typed for an entry "mg/kg" is stored as "mg/kg".
int TaskGridDelegate::unitEntry(const QString& text) const
{
    for (int i = 0; i < m_unitNames.size(); ++i) {
        if (!text.isEmpty() && m_unitNames[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TaskGridDelegate::tellRefusal(TaskGridModel::DateCheck check)
{
    switch (check) {
    case TaskGridModel::DateCheck::Invalid:
        widgets::WarnInvalidDate(QStringLiteral("Commenced Date"));
        break;
    case TaskGridModel::DateCheck::AfterToday:
        widgets::ShowWarning(QStringLiteral("Result Date less than Commence Date"));
        break;
    case TaskGridModel::DateCheck::BeforeReceipt:
        widgets::ShowWarning(QStringLiteral("Commence Date  less than  Received Date"));
        break;
    case TaskGridModel::DateCheck::Accepted:
        break;
    }
}

// An empty text on leaving means no change for Result and Unit, but it clears a limit or a date.
// setData() is called with its default role, Qt::EditRole, the only one that
// TaskGridModel::setData() takes.
void TaskGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (isFinished(editor) || !index.isValid())
        return;
    const QModelIndex cell = cellOf(editor, index);
    const int column = cell.column();
    const QString text = editorText(editor);
    if (column == TaskGridModel::Result) {
        if (!text.isEmpty())
            model->setData(cell, text);
    } else if (column == TaskGridModel::Unit) {
        if (text.isEmpty())
            return;
        const int entry = unitEntry(text);
        if (entry < 0)
            widgets::ShowWarning(QStringLiteral("Please select unit from list "));
        else
            model->setData(cell, m_unitNames[entry]);
    } else if (isLimit(column)) {
        model->setData(cell, text);
    } else if (isDate(column)) {
        // A refused date was told when the editor lost the focus; it is not written.
        if (text.isEmpty() || m_model->checkDate(text, cell.row()) == TaskGridModel::DateCheck::Accepted)
            model->setData(cell, text);
    }
}

void TaskGridDelegate::enterPressed(QWidget* editor, const QModelIndex& cell)
{
    if (!cell.isValid())
        return;
    const int row = cell.row();
    const int column = cell.column();
    const QString text = editorText(editor);
    if (column == TaskGridModel::Result) {
        // Unlike leaving, Enter also writes an empty result.
        m_model->setData(cell, text);
        finish(editor);
        emit moveTo(row, TaskGridModel::Unit);
    } else if (column == TaskGridModel::Unit) {
        const int entry = unitEntry(text);
        if (entry < 0) {
            widgets::ShowWarning(QStringLiteral("Please select unit from list "));
            m_model->setData(cell, QString());
            finish(editor);
            emit moveTo(row, column);
            return;
        }
        m_model->setData(cell, m_unitNames[entry]);
        finish(editor);
        // Rows count from 0: in a grid of 5 rows, Enter in row 3 goes to Result of row 4, and in
        // row 4 it stays on Unit.
        const bool last = row + 1 >= m_model->rowCount();
        emit moveTo(last ? row : row + 1, last ? column : int(TaskGridModel::Result));
    } else if (isLimit(column)) {
        m_model->setData(cell, text);
        finish(editor);
        // Adding one finds the next cell only while LOD, LOQ, U value and Commodity stand side by
        // side in the model's columns.
        emit moveTo(row, column + 1);
    } else if (isDate(column)) {
        // An empty date box stays open on Enter; leaving it is what clears the date.
        if (text.isEmpty())
            return;
        const TaskGridModel::DateCheck check = m_model->checkDate(text, row);
        if (check != TaskGridModel::DateCheck::Accepted) {
            tellRefusal(check);
            return;
        }
        m_model->setData(cell, text);
        finish(editor);
        emit moveTo(row, column + 1);
    }
}

bool TaskGridDelegate::leaving(QWidget* editor, const QModelIndex& cell)
{
    const QString text = editorText(editor);
    if (isDate(cell.column()) && !text.isEmpty()) {
        const TaskGridModel::DateCheck check = m_model->checkDate(text, cell.row());
        if (check != TaskGridModel::DateCheck::Accepted) {
            // A refused date keeps its editor, its text and the focus.
            tellRefusal(check);
            // The focus is set back from the event loop, after the current change of focus has run
            // its course. With the editor as context object, the call is dropped if the editor is
            // destroyed first.
            QTimer::singleShot(0, editor, [editor] { editor->setFocus(Qt::OtherFocusReason); });
            return false;
        }
    }
    setModelData(editor, m_model, cell);
    return true;
}

} // namespace pelmora::tasks::ui
