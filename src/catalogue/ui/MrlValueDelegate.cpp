/*
 * Decides which editor each column of the MRL values grid gets, what may be typed into it, and
 * where the cursor goes afterwards. editorKind() is the base of it all: the other methods ask it
 * whether a column is a list, a number or a flag. The base class calls these overrides while an
 * editor opens, on Enter and on leaving, and the results go into the grid through setCell().
 */
#include "catalogue/ui/MrlValueDelegate.h"

#include "catalogue/ui/MrlValueGrid.h"
#include "widgets/KeyFilter.h"
#include "widgets/MessageBoxes.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace pelmora::catalogue::ui {

namespace {

constexpr int kNumberLength = 15;

// Lets a second point into a number box no more (the whole text is looked at, whatever is
// selected).
class SinglePoint : public QObject {
public:
    // The box is also the parent, so the filter is deleted together with its editor.
    explicit SinglePoint(QLineEdit* box) : QObject(box), m_box(box) { box->installEventFilter(this); }

protected:
    // Returning true swallows the key. With "12" in the box a point passes; with "1.5" it is
    // dropped. Other events go on to the box.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_box && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->text() == QLatin1String("."))
            return m_box->text().contains(QLatin1Char('.'));
        return false;
    }

private:
    QLineEdit* m_box;
};

// The editor's text exactly as typed.
QString typed(QWidget* editor)
{
    auto* box = qobject_cast<QLineEdit*>(editor);
    return box ? box->text() : QString();
}

} // namespace

// The unit function is kept and called later, so whatever it refers to must live as long as the
// delegate.
MrlValueDelegate::MrlValueDelegate(widgets::MarkedGridModel* model, std::function<QStringList()> units, QObject* parent)
    : MarkedGridDelegate(model, parent), m_units(std::move(units))
{
}

// A column without a case here gets no editor, so a new editable column has to be added to this
// switch.
MrlValueDelegate::EditorKind MrlValueDelegate::editorKind(int column) const
{
    switch (column) {
    case MrlValueGrid::Unit:
        return EditorKind::List;
    case MrlValueGrid::Mrl:
    case MrlValueGrid::HqLoq:
    case MrlValueGrid::Detected:
        return EditorKind::Number;
    case MrlValueGrid::ApplyDetection:
    case MrlValueGrid::ApplyMrl:
    case MrlValueGrid::HalfMrl:
        return EditorKind::Flag;
    default:
        return EditorKind::None;
    }
}

// One column has a list, so the column number is not needed.
QList<widgets::MarkedGridCell> MrlValueDelegate::listEntries(int) const
{
    QList<widgets::MarkedGridCell> entries;
    for (const QString& unit : m_units())
        entries.append({unit, {}});
    return entries;
}

// Flag boxes are left as the base class made them; the length and the key filters are for numbers
// only.
void MrlValueDelegate::prepareEditor(QLineEdit* box, int column) const
{
    if (editorKind(column) != EditorKind::Number)
        return;
    box->setMaxLength(kNumberLength);
    if (column == MrlValueGrid::Detected)
        new widgets::KeyFilter(box, QStringLiteral("0123456789"), widgets::KeyFilter::KeepTab);
    else
        new SinglePoint(box);
}

// The order is the same on each path: write the cell, finish this editor, then ask for the next
// one.
void MrlValueDelegate::enterPressed(QWidget* editor, const QModelIndex& cell)
{
    const int row = cell.row();
    const int column = cell.column();
    if (editorKind(column) == EditorKind::List) {
        const std::optional<widgets::MarkedGridCell> unit = entryOf(editor, editorText(editor));
        if (!unit) {
            widgets::ShowWarning(QStringLiteral("Please select unit from list "));
            clearEditor(editor);
            model()->setCell(row, column, QString());
            finish(editor);
            emit editAt(row, column);
            return;
        }
        model()->setCell(row, column, unit->text);
        finish(editor);
        emit editAt(row, MrlValueGrid::Detected);
        return;
    }
    model()->setCell(row, column, typed(editor));
    finish(editor);
    // Going one column right relies on the number and flag columns standing side by side in the
    // grid's order. With 3 rows, Enter on "1/2 MRL" in row 1 opens row 2, while in row 2 there is
    // no next row and the cursor stays on that cell.
    if (column != MrlValueGrid::HalfMrl)
        emit editAt(row, column + 1);
    else if (row + 1 < model()->rowCount())
        emit editAt(row + 1, MrlValueGrid::Mrl);
    else
        emit moveTo(row, column);
}

void MrlValueDelegate::left(QWidget* editor, const QModelIndex& cell)
{
    const int row = cell.row();
    const int column = cell.column();
    const QString text = editorText(editor);
    if (editorKind(column) != EditorKind::List) {
        // Emptiness is judged by editorText(), but what gets stored is the raw text from typed().
        model()->setCell(row, column, text.isEmpty() ? QString() : typed(editor));
        return;
    }
    if (text.isEmpty()) {
        model()->setCell(row, column, QString());
        return;
    }
    if (const std::optional<widgets::MarkedGridCell> unit = entryOf(editor, text)) {
        model()->setCell(row, column, unit->text);
        return;
    }
    // Nothing is written on this path, whereas enterPressed() empties the cell for the same kind
    // of text.
    widgets::ShowWarning(QStringLiteral("Please select unit1 from list "));
    clearEditor(editor);
}

} // namespace pelmora::catalogue::ui
