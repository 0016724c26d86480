/*
 * Runs a tab that pairs entry boxes with a result list and handles its new, search, save, delete
 * and report buttons. The work specific to a record goes through calls such as searchRows,
 * rememberedRows, saveRecord, removeRecord and loadRow. bind has to come first, since it sets the
 * boxes, list and buttons the other methods use. A change of the current row loads that row into
 * the boxes, makes it the edited record and renews the values against which unsaved changes are
 * measured. Two flags control this: m_rowChangeOn stays off until a first search, reload or save,
 * and m_reloading silences it during refills.
 */
#include "catalogue/ui/CatalogueTab.h"

#include "catalogue/CatalogueRights.h"
#include "common/AppState.h"
#include "shell/ReportOpening.h"
#include "widgets/EnterKey.h"
#include "widgets/FieldCheck.h"
#include "widgets/ListSortProxy.h"
#include "widgets/MessageBoxes.h"
#include "widgets/RunAction.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <stdexcept>

namespace pelmora::catalogue::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Error");

// Throws for a missing control or one of another type, so a wrong name shows when the tab is bound
// and not later as a null pointer.
template <typename T>
T* child(QWidget* tab, const QString& objectName)
{
    T* found = tab->findChild<T*>(objectName);
    if (!found)
        throw std::logic_error("catalogue tab: no control named " + objectName.toStdString());
    return found;
}

} // namespace

CatalogueTab::CatalogueTab(common::AppState& state, QWidget* parent) : QWidget(parent), m_state(state) {}

CatalogueTab::~CatalogueTab() = default;

void CatalogueTab::bind(const Names& names, const QList<widgets::QueryColumn>& columns,
                        const QList<shell::MasterBox>& boxes)
{
    m_boxes.emplace(this, boxes);
    m_list = child<QTableView>(this, names.list);
    m_count = child<QLabel>(this, names.count);
    m_save = child<QPushButton>(this, names.save);
    m_delete = child<QPushButton>(this, names.remove);

    m_model = new widgets::QueryTableModel(columns, this);
    // The id column is what idAt and rowOfId use to get from a row to its record and back.
    m_model->setIdField(QStringLiteral("id"));
    m_proxy = m_model->showIn(m_list, m_sorter);
    // The list keeps the order of its query until the user sorts it by a column.
    m_proxy->sort(-1);
    m_list->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_count->setText(countText(0));

    m_save->setEnabled(allows(workflow::MasterAction::Save));
    // Stays off until list_RowChange has loaded a record that could be deleted.
    m_delete->setEnabled(false);
    connect(child<QPushButton>(this, names.newButton), &QPushButton::clicked, this, &CatalogueTab::cmdNew_Click);
    connect(child<QPushButton>(this, names.search), &QPushButton::clicked, this, &CatalogueTab::cmdSearch_Click);
    connect(m_save, &QPushButton::clicked, this, &CatalogueTab::cmdSave_Click);
    connect(m_delete, &QPushButton::clicked, this, &CatalogueTab::cmdDelete_Click);
    connect(child<QPushButton>(this, names.report), &QPushButton::clicked, this, &CatalogueTab::cmdReport_Click);
    // Has to follow showIn, because a view gets a new selection model when its model is set.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &CatalogueTab::list_RowChange);
    m_list->installEventFilter(this);
    keepShownValues();
}

bool CatalogueTab::allows(workflow::MasterAction action) const
{
    return catalogueRights().allows(m_state.CurrentRoleCode, action);
}

ListChoice CatalogueTab::choiceOf(const QString& box) const
{
    // The empty entry stands for no choice; a text that is no entry is handed on as typed.
    const QVariant id = m_boxes->chosenId(box);
    if (id.isValid() && !id.isNull())
        return {id.toLongLong(), {}};
    return {std::nullopt, id.isValid() ? QString() : m_boxes->shownText(box)};
}

// New entries can change what a box holds, so the values are kept again; whatever the boxes hold
// at that moment counts as unchanged from then on.
void CatalogueTab::setChoices(const QString& boxName, const workflow::MasterChoices& entries)
{
    m_boxes->setChoices(boxName, entries);
    keepShownValues();
}

bool CatalogueTab::hasBox(const QString& objectName) const
{
    return m_boxes->hasBox(objectName);
}

// The values are kept last, once boxes and own fields are empty, so that a cleared tab has no
// unsaved changes. The rows of the list stay.
void CatalogueTab::clear()
{
    m_boxes->clear(m_state.db());
    clearOwnFields();
    m_editedId.reset();
    forgetSearch();
    m_delete->setEnabled(false);
    keepShownValues();
}

bool CatalogueTab::hasUnsavedChanges() const
{
    return m_boxes->values(shell::MasterBoxes::Purpose::Save) != m_shownValues;
}

void CatalogueTab::keepShownValues()
{
    m_shownValues = m_boxes->values(shell::MasterBoxes::Purpose::Save);
}

void CatalogueTab::cmdNew_Click()
{
    clear();
    focusAfterNew()->setFocus(Qt::OtherFocusReason);
}

void CatalogueTab::cmdSearch_Click()
{
    widgets::RunAction(kErrorTitle, [&] {
        {
            // Covers the refill only, so that it loads no row into the boxes; the earlier value is
            // back before the messages and the focus change.
            const QScopedValueRollback quiet(m_reloading, true);
            fill(searchRows());
        }
        m_rowChangeOn = true;
        if (m_model->totalRows() == 0)
            widgets::WarnSearchNotFound();
        if (QWidget* focus = focusAfterSearch())
            focus->setFocus(Qt::OtherFocusReason);
    });
}

// Unlike cmdSearch_Click, it neither warns about an empty result nor moves the focus.
void CatalogueTab::reloadQuietly()
{
    {
        const QScopedValueRollback quiet(m_reloading, true);
        fill(rememberedRows());
    }
    m_rowChangeOn = true;
}

void CatalogueTab::cmdSave_Click()
{
    // The button was enabled once in bind; the current role is asked again at each click.
    if (!allows(workflow::MasterAction::Save))
        return;
    widgets::RunAction(kErrorTitle, [&] {
        using Result = CatalogueSaveOutcome::Result;
        const CatalogueSaveOutcome outcome = saveRecord();
        switch (outcome.result) {
        case Result::Refused: {
            // The refusal is read without a check, so a Refused outcome must carry one.
            showRefusalMessage(*outcome.refusal);
            widgets::FieldCheck check;
            check.fail(boxForRefusal(*outcome.refusal));
            return;
        }
        case Result::NotAllowed:
            return;
        case Result::Gone:
            widgets::WarnChangedByOthers({m_boxes->shownText(m_boxes->first()->objectName()).trimmed()});
            return;
        case Result::Saved:
            break;
        }
        // A record just added becomes the edited one through the id that the save returned.
        m_editedId = outcome.id;
        showSaved(outcome);
        keepShownValues();
        widgets::ShowActionMessage(QStringLiteral("save"));
        // From a save on, a click on a row fills the boxes, searched before or not.
        m_rowChangeOn = true;
        reloadAtSamePlace();
        m_list->setFocus(Qt::OtherFocusReason);
        emit saved();
    });
}

QWidget* CatalogueTab::boxForRefusal(const workflow::MasterRefusal& refusal)
{
    return m_boxes->boxOf(refusal.field);
}

void CatalogueTab::showRefusalMessage(const workflow::MasterRefusal& refusal)
{
    switch (refusal.warning) {
    case workflow::MasterWarning::PleaseEnter:
        widgets::WarnPleaseEnter(refusal.word);
        break;
    case workflow::MasterWarning::PleaseSelect:
        widgets::WarnPleaseSelect(refusal.word);
        break;
    case workflow::MasterWarning::AlreadyExisted:
        widgets::WarnAlreadyExisted(refusal.word);
        break;
    case workflow::MasterWarning::Invalid:
        widgets::WarnInvalid(refusal.word);
        break;
    default:
        // For other warnings the word is itself the whole message.
        widgets::ShowWarning(refusal.word);
        break;
    }
}

void CatalogueTab::cmdDelete_Click()
{
    if (!allows(workflow::MasterAction::Delete))
        return;
    if (!m_editedId) {
        widgets::WarnSelectRecordForDelete();
        return;
    }
    const qint64 id = *m_editedId;
    widgets::RunAction(kErrorTitle, [&] { removeEdited(id); });
}

bool CatalogueTab::removeEdited(qint64 id)
{
    // Asked before the confirmation, so that the user does not confirm in vain. removeRecord can
    // still answer InUse if a use appears in between.
    if (isInUse(id)) {
        widgets::WarnCannotDelete();
        return false;
    }
    if (!widgets::ShowActionMessage(QStringLiteral("delete")))
        return false;
    // Taken before the removal, while the model still has the row and m_editedId is set.
    const int place = placeAfterDelete();
    switch (removeRecord(id)) {
    case workflow::MasterDeleteOutcome::InUse:
        widgets::WarnCannotDelete();
        return false;
    case workflow::MasterDeleteOutcome::NotAllowed:
    case workflow::MasterDeleteOutcome::Refused:
        return false;
    case workflow::MasterDeleteOutcome::Gone:
        widgets::WarnChangedByOthers({m_boxes->shownText(m_boxes->first()->objectName()).trimmed()});
        return false;
    case workflow::MasterDeleteOutcome::Deleted:
        break;
    }
    // Reset before the move, since selecting the next row sets it again.
    m_editedId.reset();
    moveAfterDelete(place);
    return true;
}

void CatalogueTab::cmdReport_Click()
{
    // Repeats the search first, so the list is current when the report opens; an empty result does
    // not stop the report.
    cmdSearch_Click();
    widgets::RunAction(kErrorTitle, [&] { shell::ShowReport(m_state, listing(), shell::ReportDestination::Viewer); });
}

void CatalogueTab::list_RowChange(const QModelIndex& current)
{
    if (!m_rowChangeOn || m_reloading)
        return;
    const int row = m_model->rowOf(current);
    if (row < 0)
        return;
    // The id and the kept values follow the load, so a freshly loaded record counts as unchanged.
    loadRow(row);
    m_editedId = m_model->idAt(row);
    keepShownValues();
    m_delete->setEnabled(allows(workflow::MasterAction::Delete));
}

void CatalogueTab::fill(db::Query rows)
{
    // A refill leaves the list without a current row, so it loads no row into the boxes.
    m_model->refill(rows);
    m_list->setCurrentIndex(QModelIndex());
    m_count->setText(countText(m_model->totalRows()));
}

void CatalogueTab::reloadAtSamePlace()
{
    // Read before the refill, because fill clears the current index.
    const int place = m_list->currentIndex().row();
    // When reloadLoadsRow() is false, the flag stays set through selectRow too, and the row is
    // marked without being loaded. Otherwise only the inner block is silent and the selection
    // loads the row.
    const QScopedValueRollback quiet(m_reloading, !reloadLoadsRow());
    {
        const QScopedValueRollback refilling(m_reloading, true);
        fill(rememberedRows());
    }
    if (place >= 0)
        selectRow(place < m_model->totalRows() ? place : 0);
}

int CatalogueTab::placeAfterDelete() const
{
    const int sourceRow = m_model->rowOfId(*m_editedId);
    const QModelIndex shown =
        sourceRow >= 0 ? m_proxy->mapFromSource(m_model->index(sourceRow, 0)) : m_list->currentIndex();
    if (!shown.isValid())
        return 0;
    // Counts from 1; 0 means that no row remains or none was found. Of five rows, deleting the
    // third gives 3, and moveAfterDelete selects index 2, where the next record has moved up.
    // Deleting the fifth gives 4 and so the new last row.
    const int place = shown.row() + 1;
    return place == m_model->totalRows() ? place - 1 : place;
}

void CatalogueTab::moveAfterDelete(int place)
{
    {
        const QScopedValueRollback quiet(m_reloading, true);
        fill(rememberedRows());
    }
    const int rows = m_model->totalRows();
    if (rows == 1 || place == 1) {
        selectRow(0);
    } else if (place == 0) {
        // clear also calls forgetSearch, so the rows are read once more after it.
        clear();
        const QScopedValueRollback quiet(m_reloading, true);
        fill(rememberedRows());
        return;
    } else {
        selectRow(place - 1);
    }
    if (m_delete->isEnabled())
        m_delete->setFocus(Qt::OtherFocusReason);
}

// Since fill leaves no current row, even the same row number counts as a change here and reaches
// list_RowChange. In an empty list the index is invalid and nothing is selected.
void CatalogueTab::selectRow(int row)
{
    const QModelIndex index = m_proxy->index(row, 0);
    if (index.isValid())
        m_list->setCurrentIndex(index);
}

bool CatalogueTab::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the list moves the focus to the box for a new entry; returning true keeps the key
    // from the view.
    if (watched == m_list && widgets::isEnterPress(event)) {
        focusAfterNew()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pelmora::catalogue::ui
