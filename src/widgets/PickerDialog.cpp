/*
 * Shows a query's rows in a tree view and turns a double click, Enter or a click, as the options
 * allow, into one pick. Every gesture ends in pickCurrent(), which lets the derived picker's
 * takeRow() write the result before the dialog is accepted. The result is emptied on each opening,
 * so a dialog left without a pick leaves none behind.
 */
#include "widgets/PickerDialog.h"

#include "db/Query.h"
#include "widgets/EnterKey.h"
#include "widgets/ListViewSorter.h"
#include "widgets/NamedControl.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeView>

namespace pelmora::widgets {

PickerDialog::PickerDialog(QList<QueryColumn> columns, Options options, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_options(options),
      m_list(new QTreeView(this)), m_model(new QueryTableModel(std::move(columns), this))
{
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Without sorting no sorter is made and m_sorter stays null; otherwise its direction mode is
    // set before the model is shown with it.
    if (m_options.sorting == Sorting::None) {
        m_model->showUnsortedIn(m_list);
    } else {
        m_sorter = new ListViewSorter(this);
        m_sorter->setOneDirection(m_options.sorting == Sorting::OneDirection);
        m_model->showIn(m_list, *m_sorter);
    }
    // Both need the filter: key presses arrive at the list itself, mouse events at its viewport.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    if (m_options.pickOnClick)
        connect(m_list, &QAbstractItemView::clicked, this, [this] { pickCurrent(); });
}

void PickerDialog::fill(db::Query& query)
{
    m_model->refill(query);
    // The index is invalid when the query gave no rows, and then no row is made current.
    const QModelIndex first = m_list->model()->index(0, 0);
    if (first.isValid())
        m_list->setCurrentIndex(first);
}

void PickerDialog::pickCurrent()
{
    const QModelIndex current = m_list->currentIndex();
    const int row = m_model->rowOf(current);
    // A row can be current without being selected, for instance after Ctrl+click takes the
    // selection off; that counts as nothing to pick.
    if (row < 0 || !m_list->selectionModel()->isSelected(current)) {
        if (m_options.closeWhenNothingToPick)
            reject();
        return;
    }
    // The dialog is accepted only once the result is written; a refused row leaves it open.
    if (takeRow(row))
        accept();
}

QPushButton* PickerDialog::makeButton(const char* name, const QString& text)
{
    auto* button = named(new QPushButton(text, this), name);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QPushButton* PickerDialog::makeCancelButton(const char* name, const QString& text)
{
    QPushButton* button = makeButton(name, text);
    connect(button, &QPushButton::clicked, this, &QDialog::reject);
    return button;
}

void PickerDialog::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, such as restoring a minimised window. It is
    // no new opening, so the result is kept.
    if (!event->spontaneous())
        clearResult();
    QDialog::showEvent(event);
}

bool PickerDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && isEnterPress(event) && m_options.pickOnEnter) {
        pickCurrent();
        // Enter is consumed here, so that neither the list nor the dialog handles it again.
        return true;
    }
    // A double click anywhere in the list picks its current row, as the old lists did.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        pickCurrent();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace pelmora::widgets
