/*
 * Chooses the editor for each column of the item grid and writes what was entered back to the
 * model. The lists handed over by setLists() supply the entries of the list editors. Enter goes
 * through enterPressed(), which either rejects the text and stays, or stores it through left() and
 * then moves on. Storing thus has one path, whether or not Enter was the way out.
 */
#include "catalogue/ui/ItemGridDelegate.h"

#include "catalogue/ui/ItemGrid.h"
#include "common/ValueChecks.h"
#include "widgets/MessageBoxes.h"

namespace pelmora::catalogue::ui {

namespace {

bool isUnit(int column)
{
    return column == ItemGrid::LodUnit || column == ItemGrid::LoqUnit || column == ItemGrid::UValueUnit;
}

// Types, methods and staff carry their ids as keys; units are plain text, so their entries get a
// null key.
QList<widgets::MarkedGridCell> entriesOf(const workflow::MasterChoices& choices, bool withKeys)
{
    QList<widgets::MarkedGridCell> entries;
    for (const auto& [id, text] : choices)
        entries.append({text, withKeys ? id : QVariant()});
    return entries;
}

} // namespace

ItemGridDelegate::ItemGridDelegate(widgets::MarkedGridModel* model, QObject* parent) : MarkedGridDelegate(model, parent)
{
}

ItemGridDelegate::EditorKind ItemGridDelegate::editorKind(int column) const
{
    switch (column) {
    case ItemGrid::ItemType:
    case ItemGrid::Method:
    case ItemGrid::Analyst:
    case ItemGrid::LodUnit:
    case ItemGrid::LoqUnit:
    case ItemGrid::UValueUnit:
        return EditorKind::List;
    case ItemGrid::Lod:
    case ItemGrid::Loq:
    case ItemGrid::UValue:
        return EditorKind::Number;
    default:
        return EditorKind::None;
    }
}

QList<widgets::MarkedGridCell> ItemGridDelegate::listEntries(int column) const
{
    switch (column) {
    case ItemGrid::ItemType:
        return entriesOf(m_lists.types, true);
    case ItemGrid::Method:
        return entriesOf(m_lists.activeMethods, true);
    case ItemGrid::Analyst:
        return entriesOf(m_lists.activeStaff, true);
    // Of the columns that editorKind() marks as List, the three unit columns are the ones that
    // arrive here.
    default:
        return entriesOf(m_lists.units, false);
    }
}

void ItemGridDelegate::enterPressed(QWidget* editor, const QModelIndex& cell)
{
    const int row = cell.row();
    const int column = cell.column();
    // Unit columns are left out of this test because left() below handles unknown unit text with
    // its own message. The early return skips that call, so one entry is not reported by both.
    if (editorKind(column) == EditorKind::List && !isUnit(column) && !entryOf(editor, editorText(editor))) {
        widgets::ShowWarning(QStringLiteral("Please select item from list "));
        model()->setCell(row, column, QString());
        finish(editor);
        emit moveTo(row, column);
        return;
    }
    // The text is read from the editor, so it is stored before the editor is finished.
    left(editor, cell);
    finish(editor);
    // Stepping by one works because the columns from ItemType to UValueUnit are consecutive in the
    // enum. With four rows, U Value Unit (13) in row 2 leads to Method (6) in row 3, and in row 3
    // it stays put.
    if (column != ItemGrid::UValueUnit)
        emit moveTo(row, column + 1);
    else if (row + 1 < model()->rowCount())
        emit moveTo(row + 1, ItemGrid::Method);
    else
        emit moveTo(row, column);
}

void ItemGridDelegate::left(QWidget* editor, const QModelIndex& cell)
{
    const int row = cell.row();
    const int column = cell.column();
    const QString text = editorText(editor);
    if (editorKind(column) == EditorKind::Number) {
        if (!text.isEmpty() && !common::IsNumber(text)) {
            widgets::ShowWarning(QStringLiteral("Invalid number "));
            model()->setCell(row, column, QString());
            return;
        }
        // An empty text passes the check above and is stored as empty, which ItemGrid::valuesOf()
        // reads as no number.
        model()->setCell(row, column, text);
        return;
    }
    // An empty list editor writes nothing, so the cell keeps its text and key.
    if (text.isEmpty())
        return;
    // Text and key are both taken from the matching entry, so the name shown and the id saved
    // belong together.
    if (const std::optional<widgets::MarkedGridCell> entry = entryOf(editor, text)) {
        model()->setCell(row, column, entry->text, entry->key);
        return;
    }
    widgets::ShowWarning(QStringLiteral("Please select unit from list "));
    clearEditor(editor);
    model()->setCell(row, column, QString());
}

} // namespace pelmora::catalogue::ui
