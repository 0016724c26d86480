/*
 * Shows the working lines in a grid beside the job's ISO scope and a tickable list of ISO marks,
 * and reports what the user has ticked. The panel changes no line itself: it emits isoSaveClicked
 * and rowSelected, and its owner reads tickedRows and tickedIsoMarks and edits the list. Since
 * refill() drops the ticks of both the grid and the marks, the owner must read them before it
 * refills.
 */
#include "registration/ui/WorkLinesPanel.h"

#include "registration/CatalogueBrowser.h"
#include "registration/ui/WorkLinesModel.h"
#include "widgets/QueryTableModel.h"
#include "widgets/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>

namespace pelmora::registration::ui {

namespace {

// Also read a second time by the constructor, which hides the columns of width 0. The hidden id is
// still needed, as tickedIsoMarks takes it from the row.
QList<widgets::QueryColumn> isoMarkColumns()
{
    return {
        {.field = "specify_mark", .header = "", .width = widgets::widthOfTwips(300)},
        {.field = "id", .header = "id", .width = 0},
        {.field = "short_name", .header = "Short Name", .width = widgets::widthOfTwips(1400)},
        {.field = "specify", .header = "Specify", .width = 0},
    };
}

} // namespace

// The list is handed on to the model by reference and must outlive the panel. The database is used
// only during construction, to read the marks.
WorkLinesPanel::WorkLinesPanel(db::Database& db, const QList<workflow::TestLineRecord>& lines, QWidget* parent)
    : QWidget(parent)
{
    chk_all = new QCheckBox(QStringLiteral("Check All"), this);
    chk_all->setObjectName(QStringLiteral("chk_all"));

    FlexGridItems = new QTableView(this);
    FlexGridItems->setObjectName(QStringLiteral("FlexGridItems"));
    m_model = new WorkLinesModel(lines, this);
    FlexGridItems->setModel(m_model);
    FlexGridItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    FlexGridItems->setSelectionMode(QAbstractItemView::SingleSelection);
    // This stops text editors from opening, not the ticks: a click on a checkable cell reaches the
    // model's setData through the delegate all the same.
    FlexGridItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FlexGridItems->verticalHeader()->hide();
    FlexGridItems->verticalHeader()->setDefaultSectionSize(FlexGridItems->fontMetrics().height() + 6);
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const int width = WorkLinesModel::columnWidth(column);
        FlexGridItems->setColumnWidth(column, width);
        FlexGridItems->setColumnHidden(column, width == 0);
    }
    // Connected after setModel, because setModel gives the view a new selection model and a
    // connection to an earlier one would be lost.
    connect(FlexGridItems->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Clearing the current row also raises this signal, with an invalid index; the
                // test keeps clearCurrentRow from being reported as a choice of the user.
                if (current.isValid())
                    emit rowSelected(current.row(), m_model->lineAt(current.row()));
            });

    Label6 = new QLabel(QStringLiteral("Scope :"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    lbl_iso_scope_item = new QLabel(this);
    lbl_iso_scope_item->setObjectName(QStringLiteral("lbl_iso_scope_item"));

    lst_lab_manager1 = new QTreeView(this);
    lst_lab_manager1->setObjectName(QStringLiteral("lst_lab_manager1"));
    lst_lab_manager1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lst_lab_manager1->setFixedWidth(widgets::widthOfTwips(1755, this));
    m_isoMarks = new widgets::QueryTableModel(isoMarkColumns(), this);
    m_isoMarks->setIdField(QStringLiteral("id"));
    m_isoMarks->setCheckable(true);
    m_isoSorter.setOneDirection(true);
    m_isoMarks->showIn(lst_lab_manager1, m_isoSorter);
    // With sections that take no clicks, the user cannot sort the marks by their header.
    lst_lab_manager1->header()->setSectionsClickable(false);
    lst_lab_manager1->header()->setSortIndicatorShown(false);
    const QList<widgets::QueryColumn> columns = isoMarkColumns();
    for (int column = 0; column < columns.size(); ++column)
        lst_lab_manager1->header()->setSectionHidden(column, columns.at(column).width == 0);
    db::Query marks = CatalogueBrowser(db).activeIsoMarks();
    m_isoMarks->refill(marks);

    cmd_iso_save = new QPushButton(QStringLiteral("SAVE ISO"), this);
    cmd_iso_save->setObjectName(QStringLiteral("cmd_iso_save"));
    cmd_iso_save->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chk_all, 0, 0);
    // The grid spans rows 1 to 4, while the scope, the marks and the button take rows 1 to 3
    // beside it. Row 4 gets the spare height, so these do not spread apart as the window grows.
    layout->addWidget(FlexGridItems, 1, 0, 4, 1);
    auto* scope = new QHBoxLayout;
    scope->addWidget(Label6);
    scope->addWidget(lbl_iso_scope_item, 1);
    layout->addLayout(scope, 1, 1);
    layout->addWidget(lst_lab_manager1, 2, 1);
    layout->addWidget(cmd_iso_save, 3, 1);
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(0, 1);

    // clicked is raised by the user's click and not by setChecked, so setting the box from code
    // would leave the grid's ticks alone.
    connect(chk_all, &QCheckBox::clicked, this, &WorkLinesPanel::chk_all_Click);
    connect(cmd_iso_save, &QPushButton::clicked, this, &WorkLinesPanel::isoSaveClicked);
}

QList<WorkLineRow> WorkLinesPanel::tickedRows() const
{
    QList<WorkLineRow> ticked;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (!m_model->isTicked(row))
            continue;
        // The blank row of an empty list can be ticked but has no line, so it is passed over. A
        // ticked group line yields its own entry only; its members count when their rows are
        // ticked.
        if (const std::optional<WorkLineRow> at = m_model->lineAt(row))
            ticked << *at;
    }
    return ticked;
}

IsoMarkChoice WorkLinesPanel::tickedIsoMarks() const
{
    IsoMarkChoice marks;
    for (int row = 0; row < m_isoMarks->totalRows(); ++row) {
        if (!m_isoMarks->isChecked(row))
            continue;
        // Keeps what stands before the first bracket: "ABC (2)" gives "ABC " with its trailing
        // blank, and a name without a bracket stays whole. Names and ids are added in step, so the
        // same position in both means the same mark.
        marks.names
            << m_isoMarks->valueAt(row, QStringLiteral("short_name")).toString().section(QLatin1Char('('), 0, 0);
        marks.ids << m_isoMarks->valueAt(row, QStringLiteral("id")).toLongLong();
    }
    return marks;
}

void WorkLinesPanel::refill()
{
    m_model->refill();
    // The marks themselves are not read again here; only their ticks go.
    m_isoMarks->setAllChecked(false);
}

void WorkLinesPanel::showScope(const QString& scope)
{
    lbl_iso_scope_item->setText(scope);
}

void WorkLinesPanel::clearCurrentRow()
{
    FlexGridItems->selectionModel()->clear();
}

void WorkLinesPanel::chk_all_Click(bool ticked)
{
    m_model->setAllTicked(ticked);
}

} // namespace pelmora::registration::ui
