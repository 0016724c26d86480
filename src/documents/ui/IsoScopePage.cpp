/*
 * Shows the laboratory's current ISO scope as two radio buttons above a grid of earlier scopes,
 * and saves a new choice. load() fills the grid and then picks the button from the store's current
 * scope; it has to be called from outside, since the constructor reads no scope. cmd_save_Click
 * hands the chosen caption and the staff id to the store and refills the grid only when the store
 * reports Saved. Both paths run their database work inside RunAction, and the model is the one
 * place the grid takes its rows from.
 */
#include "documents/ui/IsoScopePage.h"

#include "common/AppState.h"
#include "db/Query.h"
#include "widgets/ListViewSorter.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/QueryTableModel.h"
#include "widgets/RunAction.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace pelmora::documents::ui {

namespace {

// The two scope texts serve as button captions, as the values handed to save() and as the text
// load() compares with, so a changed wording would no longer match rows stored earlier.
const QString kTitle = QStringLiteral(" ISO");
const QString kInScope = QStringLiteral("In Scope");
const QString kOutScope = QStringLiteral("Out Scope");

} // namespace

IsoScopePage::IsoScopePage(common::AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_store(state.db(), state.CurrentRoleCode)
{
    ISO_inscope = widgets::named(new QRadioButton(kInScope, this), "ISO_inscope");
    ISO_outscope = widgets::named(new QRadioButton(kOutScope, this), "ISO_outscope");
    ISO_inscope->setChecked(true);
    cmd_save = widgets::named(new QPushButton(QStringLiteral("SAVE"), this), "cmd_save");
    cmd_save->setAutoDefault(false);
    cmd_save->setEnabled(isoRights().allows(state.CurrentRoleCode, IsoAction::SaveScope));
    dtg_active = widgets::named(new QTableView(this), "dtg_active");
    // The create date is shown as dd/MM/yyyy, which sorted as plain text would put 01/02/2024
    // before 02/01/2024; hence the Date sort type on that column.
    m_model = new widgets::QueryTableModel(
        {
            {.field = "id", .header = QStringLiteral("id"), .width = 0},
            {.field = "scope", .header = QStringLiteral("Scope"), .width = 120},
            {.field = "create_date",
             .header = QStringLiteral("Create date"),
             .width = 100,
             .sort = widgets::ListSortType::Date,
             .format =
                 [](const QVariant& value) { return db::Query::toDate(value).toString(QStringLiteral("dd/MM/yyyy")); }},
            {.field = "create_by", .header = QStringLiteral("Create By"), .width = 200},
        },
        this);
    auto* sorter = new widgets::ListViewSorter(this);
    sorter->setOneDirection(true);
    m_model->showIn(dtg_active, *sorter);
    dtg_active->verticalHeader()->hide();
    dtg_active->setSelectionBehavior(QAbstractItemView::SelectRows);
    dtg_active->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* frame = new QGroupBox(this);
    auto* choice = new QHBoxLayout(frame);
    choice->addWidget(new QLabel(QStringLiteral("Scope :"), frame));
    choice->addWidget(ISO_inscope);
    choice->addWidget(ISO_outscope);
    choice->addWidget(cmd_save);
    choice->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(dtg_active, 1);
    connect(cmd_save, &QPushButton::clicked, this, &IsoScopePage::cmd_save_Click);
}

void IsoScopePage::load()
{
    widgets::RunAction(kTitle, [&] {
        FillScopeGrid();
        // Without a stored scope In Scope is chosen; a stored text other than "In Scope" chooses
        // Out Scope.
        const std::optional<QString> current = m_store.current();
        (current && *current != kInScope ? ISO_outscope : ISO_inscope)->setChecked(true);
    });
}

void IsoScopePage::FillScopeGrid()
{
    db::Query history = m_store.history();
    m_model->refill(history);
    dtg_active->setEnabled(m_model->totalRows() > 0);
}

void IsoScopePage::cmd_save_Click()
{
    // The right is asked again with the role held at the click, because this method is public and
    // can be called without the button.
    if (isoRights().denies(m_state.CurrentRoleCode, IsoAction::SaveScope))
        return;
    widgets::RunAction(kTitle, [&] {
        switch (m_store.save(ISO_inscope->isChecked() ? kInScope : kOutScope, m_state.CurrentStaffId)) {
        case IsoScopeStore::SaveResult::Duplicate:
            widgets::WarnMessage(QStringLiteral("Duplicate with last record"), QStringLiteral("Warning "));
            return;
        case IsoScopeStore::SaveResult::NotAllowed:
            return;
        case IsoScopeStore::SaveResult::Saved:
            // The radio buttons need no update here, as they already show the scope just saved.
            FillScopeGrid();
            return;
        }
    });
}

} // namespace pelmora::documents::ui
