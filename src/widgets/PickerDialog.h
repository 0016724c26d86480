#pragma once

#include "widgets/QueryTableModel.h"

#include <QDialog>
#include <QList>

class QPushButton;
class QTreeView;

namespace pelmora::db {
class Query;
}

namespace pelmora::widgets {

class ListViewSorter;

// The small modal list from which a screen picks one row: a customer, a sample type, a job, a
// booked number. The picker shows the rows of one query in a list (a QueryTableModel), picks the
// current row on a double click or Enter (and, when asked, a single click), and hands the row back
// as its result only on that pick. Cancel, the close box, Esc and a pick on an empty list give no
// result, so that the caller changes nothing.
//
// A picker is a form of its module, registered by form name and opened through the window
// registry (WindowRegistry::showModal, true when a row was picked). It reads what it needs (a
// kind, a search text) from the hand-off values of its context, and writes its result into the
// Picked* values of AppState: clearResult() empties them every time the picker opens, takeRow()
// writes them from the picked row.
//
//     class frmSample : public widgets::PickerDialog {
//     public:
//         explicit frmSample(shell::WindowContext& context)
//             : PickerDialog({{.field = "code", .header = "Code", .width = 37},
//                             {.field = "name", .header = "Name", .width = 167}}, {}),
//               m_state(context.state)
//         {
//             widgets::named(list(), "mfgsample");
//             auto* layout = new QVBoxLayout(this);
//             layout->addWidget(list());
//             layout->addWidget(makeCancelButton("Command1"), 0, Qt::AlignRight);
//             db::Query q(m_state.db(), "SELECT id, code, name FROM sample ORDER BY name");
//             fill(q.exec());
//         }
//     protected:
//         void clearResult() override { m_state.PickedSampleTypeId.reset(); }
//         bool takeRow(int row) override
//         {
//             m_state.PickedSampleTypeId = model()->valueAt(row, "id").toLongLong();
//             return true;
//         }
//     };
//
// Options choose what the list of each picker does: which gestures pick, whether a pick with
// nothing to pick closes the picker, how the headers sort, and whether the picker is kept after a
// pick (hidden with its boxes, rows and sort; the registry shows it again as it was at the next
// opening, and only Cancel or its close box ends it). No button of a picker is its default button:
// Enter acts only where a picker says so.
class PickerDialog : public QDialog {
    Q_OBJECT
public:
    enum class Sorting {
        None,         // the rows stay in the order of the query
        PerColumn,    // ListViewSorter: sorted by the first column at start, each column its own order
        OneDirection, // ListViewSorter::setOneDirection: unsorted until the first click
    };

    struct Options {
        bool pickOnEnter = true;
        bool pickOnClick = false;
        // A pick when the list has no current row closes the picker (without a result) instead of
        // doing nothing.
        bool closeWhenNothingToPick = false;
        bool keepAfterPick = false;
        Sorting sorting = Sorting::None;
    };

    bool keepsAfterPick() const { return m_options.keepAfterPick; }
    QTreeView* list() const { return m_list; }
    QueryTableModel* model() const { return m_model; }

    // Picks the current row, as a double click on the list does.
    void pickCurrent();

protected:
    PickerDialog(QList<QueryColumn> columns, Options options, QWidget* parent = nullptr);

    // Empties the result; called every time the picker opens.
    virtual void clearResult() = 0;
    // Writes the result from a row of the model; false when the row holds nothing to pick, and the
    // picker then stays open.
    virtual bool takeRow(int row) = 0;

    // Replaces the rows with those of an executed query and makes the first row current.
    void fill(db::Query& query);
    // A button of the picker: never the default button, so that Enter in a box does not press it.
    // A button named as the picker's Cancel closes it without a result when clicked.
    QPushButton* makeButton(const char* name, const QString& text);
    QPushButton* makeCancelButton(const char* name, const QString& text = QStringLiteral("Cancel"));

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Options m_options;
    QTreeView* m_list;
    QueryTableModel* m_model;
    ListViewSorter* m_sorter = nullptr;
};

} // namespace pelmora::widgets
