/*
 * Creates the cell editors of the change grid and decides what each may write back. An editor ends
 * in one of three ways: Enter goes to enterPressed, while a commit by the view (setModelData) and
 * a departure (leaving) share leave. Accepted text reaches the model through write, which is also
 * where a result is converted by its limits. Enter finishes the editor before moving on, and
 * finished editors are skipped by setEditorData and setModelData, so one entry is not written
 * twice.
 */
#include "changes/ui/ChangeGridDelegate.h"

#include "changes/ui/ChangeGridModel.h"
#include "common/DateTexts.h"
#include "tasks/ResultRules.h"
#include "widgets/MessageBoxes.h"

#include <QComboBox>
#include <QLineEdit>

namespace pelmora::changes::ui {

namespace {

bool isList(int column)
{
    return column == ChangeGridModel::EditedResult || column == ChangeGridModel::EditedUnit
           || column == ChangeGridModel::EditedMethod;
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
const QString kYellow = QStringLiteral("#FFFF80");

} // namespace

ChangeGridDelegate::ChangeGridDelegate(ChangeGridModel* model, QObject* parent)
    : widgets::CellEditorDelegate(parent), m_model(model)
{
}

void ChangeGridDelegate::setLists(const QStringList& resultWords, const QStringList& unitNames,
                                  const QStringList& methodEntries)
{
    m_resultWords = resultWords;
    m_unitNames = unitNames;
    m_methodEntries = methodEntries;
}

// Falls through to the methods for any column but Result and Unit, so call it only for columns
// that isList accepts.
const QStringList& ChangeGridDelegate::listOf(int column) const
{
    if (column == ChangeGridModel::EditedResult)
        return m_resultWords;
    return column == ChangeGridModel::EditedUnit ? m_unitNames : m_methodEntries;
}

// The match is exact, case included. The blank method entry exists only in the editor and not in
// this list, so callers test for empty text first.
bool ChangeGridDelegate::inList(int column, const QString& text) const
{
    return listOf(column).contains(text);
}

QWidget* ChangeGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int column = index.column();
    QWidget* editor = nullptr;
    // A column that fits no branch keeps a null editor, which is passed to track like the others.
    if (isList(column)) {
        QComboBox* list = newListEditor(parent, QStringLiteral("txtCell"));
        if (column == ChangeGridModel::EditedMethod)
            list->addItem(QString()); // no method
        list->addItems(listOf(column));
        editor = list;
    } else if (isLimit(column)) {
        editor = newNumberBox(parent, QStringLiteral("txtCell2"), kYellow);
    } else if (column == ChangeGridModel::Note) {
        QLineEdit* box = newYellowBox(parent, QStringLiteral("txtCell2"), kYellow);
        box->setMaxLength(kNoteLength);
        editor = box;
    } else if (column == ChangeGridModel::EditedCommenceDate) {
        editor = newDateBox(parent, QStringLiteral("msk_fill_date"));
    }
    return track(editor, index);
}

void ChangeGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (!isFinished(editor))
        showText(editor, m_model->cell(index.row(), index.column()));
}

// Conversion happens only when Edited Result itself is written; writing a limit later does not
// redo it. With an edited LOQ of 0.05 and an old LOD of 0.01, a typed 0.03 lies between the two
// and is stored as "<0.05".
void ChangeGridDelegate::write(const QModelIndex& cell, const QString& text) const
{
    QString value = text;
    if (cell.column() == ChangeGridModel::EditedResult) {
        // The row's own limits: the edited ones, else the line's.
        const auto limit = [&](int edited, int old) {
            // LOD and LOQ fall back separately, so an edited LOD can be paired with the line's old
            // LOQ.
            const QString typed = m_model->cell(cell.row(), edited);
            return typed.isEmpty() ? m_model->cell(cell.row(), old) : typed;
        };
        if (const std::optional<QString> converted =
                tasks::ResultFromLimits(text, limit(ChangeGridModel::EditedLod, ChangeGridModel::OldLod),
                                        limit(ChangeGridModel::EditedLoq, ChangeGridModel::OldLoq)))
            value = *converted;
    }
    m_model->setData(cell, value);
}

// The write goes to the cell that cellOf gives for the editor, through m_model, so the model
// argument is not needed.
void ChangeGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    if (!isFinished(editor) && index.isValid())
        leave(editor, cellOf(editor, index));
}

// The result is true even when leave refused the text and only showed a warning.
bool ChangeGridDelegate::leaving(QWidget* editor, const QModelIndex& cell)
{
    leave(editor, cell);
    return true;
}

// What empty text means depends on the column: a list leaves its cell unchanged, while a date, a
// limit or a note clears it. A refused unit or date is not written, so the earlier value stays.
// Only Edited Unit is held to its list here.
void ChangeGridDelegate::leave(QWidget* editor, const QModelIndex& cell) const
{
    if (!cell.isValid())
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
}

// The editor must be finished before the move: making another cell current causes the view to
// commit an open editor, which would run leave on text already dealt with.
void ChangeGridDelegate::finishAt(QWidget* editor, int row, int column)
{
    finish(editor);
    emit moveTo(row, column);
}

// Differs from leave in that empty text in a list is written and so clears the cell, and in that a
// method must be in its list too.
void ChangeGridDelegate::enterPressed(QWidget* editor, const QModelIndex& cell)
{
    if (!cell.isValid())
        return;
    const int row = cell.row();
    const int column = cell.column();
    // Taken before finishAt closes the editor.
    const QString text = editorText(editor);
    if (isList(column)) {
        if (!text.isEmpty() && column != ChangeGridModel::EditedResult && !inList(column, text)) {
            widgets::ShowWarning(QStringLiteral("Please select item from list "));
            // A refused unit or method also clears the cell, so its earlier value does not
            // survive; the same cell then stays current for another try.
            write(cell, QString());
            finishAt(editor, row, column);
            return;
        }
        write(cell, text);
        // Relies on the edited columns standing side by side: Result, Unit, LOD, LOQ, Commenced
        // Date, Method, Note.
        finishAt(editor, row, column + 1);
    } else if (column == ChangeGridModel::EditedCommenceDate) {
        // Enter on an empty date neither writes nor moves; clearing the cell is left to leave.
        if (text.isEmpty())
            return;
        if (!isRealDate(text)) {
            widgets::WarnInvalidDate(QStringLiteral("Commenced Date"));
            finishAt(editor, row, column);
            return;
        }
        write(cell, text);
        finishAt(editor, row, column + 1);
    } else {
        write(cell, text);
        // The Note is the last edited column. With 10 rows, Enter in row index 8 goes to Edited
        // Result of row 9, and in row 9 it stays on the Note.
        if (column != ChangeGridModel::Note)
            finishAt(editor, row, column + 1);
        else if (row + 1 < m_model->rowCount())
            finishAt(editor, row + 1, ChangeGridModel::EditedResult);
        else
            finishAt(editor, row, column);
    }
}

} // namespace pelmora::changes::ui
