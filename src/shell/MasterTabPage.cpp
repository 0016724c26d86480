/*
 * Runs one master-data tab: it reads the boxes, has m_store check and write the record, and shows
 * the rows the store lists. Choosing a row loads it into the boxes and sets m_editedId, the record
 * that SAVE and DELETE then act on; clear() drops it again. Refills go through fill(), which
 * remembers its criteria for the reload after a delete. m_shownValues is the state the boxes are
 * compared with to detect unsaved input, so loading, showing and clearing are followed by
 * keepShownValues().
 */
#include "shell/MasterTabPage.h"

#include "common/AppState.h"
#include "db/Query.h"
#include "reporting/Condition.h"
#include "reporting/ReportBatch.h"
#include "shell/MasterTabLayout.h"
#include "shell/ReportOpening.h"
#include "widgets/EnterKey.h"
#include "widgets/FieldCheck.h"
#include "widgets/ListSortProxy.h"
#include "widgets/MessageBoxes.h"
#include "widgets/QueryTableModel.h"
#include "widgets/RunAction.h"
#include "workflow/StatusVocabulary.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <algorithm>
#include <stdexcept>

namespace pelmora::shell {

using workflow::MasterAction;
using workflow::MasterValues;

namespace {

const QString kErrorTitle = QStringLiteral("Error");

// findChild yields null when the name is missing or belongs to another type of control. Throwing
// makes a wrong declaration fail while the tab is built, not at a later click.
template <typename T>
T* child(QWidget* page, const QString& objectName)
{
    T* found = page->findChild<T*>(objectName);
    if (!found)
        throw std::logic_error("master tab: no control named " + objectName.toStdString());
    return found;
}

void warn(workflow::MasterWarning warning, const QString& word, const QString& title)
{
    switch (warning) {
    case workflow::MasterWarning::PleaseEnter:
        widgets::WarnPleaseEnter(word);
        break;
    case workflow::MasterWarning::PleaseSelect:
        widgets::WarnPleaseSelect(word);
        break;
    case workflow::MasterWarning::AlreadyExisted:
        widgets::WarnAlreadyExisted(word);
        break;
    case workflow::MasterWarning::Invalid:
        widgets::WarnInvalid(word);
        break;
    case workflow::MasterWarning::InvalidDate:
        widgets::WarnInvalidDate(word);
        break;
    case workflow::MasterWarning::InvalidNumber:
        widgets::WarnInvalidNumber(word);
        break;
    case workflow::MasterWarning::Message:
        widgets::ShowWarning(word);
        break;
    case workflow::MasterWarning::Information:
        widgets::ShowInformation(word);
        break;
    case workflow::MasterWarning::Exclamation:
        widgets::WarnMessage(word, title.isEmpty() ? QStringLiteral("Warning ") : title);
        break;
    }
}

} // namespace

// The order of the steps matters: the controls must exist before MasterBoxes and child() look them
// up by name, and the list needs its model before its selection model is connected. The store
// takes its table from m_declaration because the parameter is moved from. A null rowSwitch makes
// the tab use its own switch.
MasterTabPage::MasterTabPage(MasterTabDeclaration declaration, common::AppState& state, MasterRowSwitch* rowSwitch,
                             QWidget* parent)
    : QWidget(parent), m_declaration(std::move(declaration)), m_state(state),
      m_rowSwitch(rowSwitch ? *rowSwitch : m_ownSwitch),
      m_store(state.db(), m_declaration.table, {state.CurrentRoleCode, state.CurrentStaffId})
{
    LayOutMasterTab(this, m_declaration);
    m_boxes.emplace(this, m_declaration.boxes);
    const MasterTabNames& names = m_declaration.names;
    m_list = child<QTableView>(this, names.list);
    m_count = names.count.isEmpty() ? nullptr : child<QLabel>(this, names.count);
    m_new = child<QPushButton>(this, names.newButton);
    m_search = child<QPushButton>(this, names.search);
    m_save = child<QPushButton>(this, names.save);
    m_delete = child<QPushButton>(this, names.remove);
    m_report = m_declaration.listing ? child<QPushButton>(this, names.report) : nullptr;

    m_model = new widgets::QueryTableModel(m_declaration.columns, this);
    m_model->setIdField(QStringLiteral("id"));
    m_proxy = m_model->showIn(m_list, m_sorter);
    // The list keeps the order of its query until the user sorts it by a column.
    m_proxy->sort(-1);
    m_list->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);

    m_save->setEnabled(m_store.allows(MasterAction::Save));
    m_delete->setEnabled(false);

    connect(m_new, &QPushButton::clicked, this, &MasterTabPage::cmdNew_Click);
    connect(m_search, &QPushButton::clicked, this, &MasterTabPage::cmdSearch_Click);
    connect(m_save, &QPushButton::clicked, this, &MasterTabPage::cmdSave_Click);
    connect(m_delete, &QPushButton::clicked, this, &MasterTabPage::cmdDelete_Click);
    if (m_report)
        connect(m_report, &QPushButton::clicked, this, &MasterTabPage::cmdReport_Click);
    // A view gets a new selection model when its model is set, so this has to follow showIn, and
    // setting another model later would need a new connection.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &MasterTabPage::list_RowChange);
    m_list->installEventFilter(this);
    m_save->installEventFilter(this);
    keepShownValues();
}

MasterTabPage::~MasterTabPage() = default;

// New entries can change what the box reads as, so the comparison state is taken afresh. That
// covers all boxes: input typed before the call no longer counts as unsaved.
void MasterTabPage::setChoices(const QString& boxName, const workflow::MasterChoices& entries)
{
    m_boxes->setChoices(boxName, entries);
    keepShownValues();
}

bool MasterTabPage::hasBox(const QString& objectName) const
{
    return m_boxes->hasBox(objectName);
}

QString MasterTabPage::boxText(const QString& objectName) const
{
    return m_boxes->shownText(objectName);
}

void MasterTabPage::showInBox(const QString& objectName, const QString& text)
{
    m_boxes->show(objectName, text);
    keepShownValues();
}

// Leaves m_searched alone, so a SAVE under saveReloadsSearch returns to the last SEARCH, not to
// these rows.
void MasterTabPage::showRows(const MasterValues& criteria)
{
    fill(criteria);
}

// Compares the values SAVE would write, so a changed Comparison box, which gives SAVE no value,
// does not count.
bool MasterTabPage::hasUnsavedChanges() const
{
    return m_boxes->values(MasterBoxes::Purpose::Save) != m_shownValues;
}

void MasterTabPage::keepShownValues()
{
    m_shownValues = m_boxes->values(MasterBoxes::Purpose::Save);
}

void MasterTabPage::cmdNew_Click()
{
    widgets::RunAction(kErrorTitle, [&] {
        clear();
        if (!m_declaration.rules.newKeepsDelete)
            m_delete->setEnabled(false);
        // A placeholder row may have disabled SAVE, and clear() sets it again only for tabs with a
        // rowLock; this rule does it for the others.
        if (m_declaration.rules.newSetsSave)
            m_save->setEnabled(m_store.allows(MasterAction::Save));
        focusFirst();
        emit newStarted();
    });
}

void MasterTabPage::cmdSearch_Click()
{
    MasterValues criteria = m_boxes->values(MasterBoxes::Purpose::Search);
    if (m_declaration.searchAdds) {
        const MasterValues added = m_declaration.searchAdds();
        // A value from searchAdds replaces what the box of the same field gave. Fields that are
        // not among the table's search terms are not taken over.
        for (const workflow::MasterSearchTerm& term : std::as_const(m_declaration.table.search)) {
            if (!added.isEmpty(term.field))
                criteria.set(term.field, added.value(term.field));
        }
    }
    widgets::RunAction(kErrorTitle, [&] {
        if (const std::optional<workflow::MasterRefusal> refusal = m_store.refuseSearch(criteria)) {
            showRefusal(*refusal);
            return;
        }
        fill(criteria);
        m_rowSwitch.on = true;
        // Typed search criteria are not input waiting to be saved, so they become the state to
        // compare with.
        keepShownValues();
        if (m_declaration.rules.emptySearchClears && !hasCriteria(criteria))
            clear();
        m_searched = criteria;
        // Without this rule a row loaded earlier stays the edited one, unless clear() dropped it
        // above, and a SAVE after the search is still given its id.
        if (m_declaration.rules.searchLeavesRow)
            m_editedId.reset();
        if (m_model->totalRows() == 0)
            widgets::WarnSearchNotFound();
        m_delete->setEnabled(false);
        focusFirst();
    });
}

void MasterTabPage::cmdSave_Click()
{
    if (!m_store.allows(MasterAction::Save))
        return;
    const MasterValues values = m_boxes->values(MasterBoxes::Purpose::Save);
    widgets::RunAction(kErrorTitle, [&] {
        using Result = workflow::MasterSaveOutcome::Result;
        const workflow::MasterSaveOutcome outcome = m_store.save(values, m_editedId);
        switch (outcome.result) {
        case Result::Refused:
            showRefusal(*outcome.refusal);
            return;
        case Result::NotAllowed:
            return;
        case Result::Reserved:
            widgets::WarnCannotDelete();
            return;
        case Result::Gone:
            widgets::WarnChangedByOthers({m_boxes->shownText(m_declaration.boxes.first().objectName).trimmed()});
            return;
        case Result::Saved:
            break;
        }
        // The record is already stored here, so the result is not used, unlike that of the
        // question before a delete.
        widgets::ShowActionMessage(QStringLiteral("save"));
        // The reload must come before clear(), which empties m_searched. Neither way of refilling
        // loads a row into the boxes, so the texts kept below are still those the user saved.
        if (m_declaration.rules.saveReloadsSearch)
            reloadAtSamePlace(m_searched);
        else
            fill(m_declaration.refillAfterSave ? m_declaration.refillAfterSave(values) : MasterValues());
        if (m_declaration.rules.saveTurnsRowChangeOn)
            m_rowSwitch.on = true;
        const QList<std::pair<QString, QString>> kept = keptTexts(&MasterBox::keptAfterSave);
        clear();
        showTexts(kept);
        focusAfterSave();
        emit saved(outcome.id);
    });
}

void MasterTabPage::focusAfterSave()
{
    switch (m_declaration.rules.afterSave) {
    case SaveFocus::FirstBox:
        focusFirst();
        break;
    case SaveFocus::Unchanged:
        break;
    case SaveFocus::List:
        m_list->setFocus(Qt::OtherFocusReason);
        break;
    }
}

void MasterTabPage::cmdDelete_Click()
{
    if (!m_store.allows(MasterAction::Delete))
        return;
    // DELETE can be enabled with no record loaded: NEW under newKeepsDelete, for example, leaves
    // the button as it was while clear() has dropped the id.
    if (!m_editedId) {
        widgets::WarnSelectRecordForDelete();
        return;
    }
    const qint64 id = *m_editedId;
    bool deleted = false;
    widgets::RunAction(kErrorTitle, [&] { deleted = removeEdited(id); });
    emit deleteEnded(deleted);
}

// Refusal and use are checked before the question, so the user is asked only about a record that
// passed both. The store can still turn the delete down afterwards, and only its answer Deleted
// leads on to the refill.
bool MasterTabPage::removeEdited(qint64 id)
{
    if (const std::optional<workflow::MasterRefusal> refusal = m_store.deleteRefusal(id)) {
        showRefusal(*refusal);
        return false;
    }
    if (m_store.isInUse(id)) {
        widgets::WarnCannotDelete();
        return false;
    }
    if (!widgets::ShowActionMessage(QStringLiteral("delete")))
        return false;
    // Place, criteria and kept texts are taken before anything changes: placeAfterDelete() reads
    // m_editedId and the old list, and moveAfterDelete() may empty the boxes.
    const int place = placeAfterDelete();
    const MasterValues emptiedCriteria =
        m_declaration.refillWhenEmptied ? m_declaration.refillWhenEmptied(*m_boxes) : MasterValues();
    const QList<std::pair<QString, QString>> kept = keptTexts(&MasterBox::keptAfterDelete);
    switch (m_store.remove(id)) {
    case workflow::MasterDeleteOutcome::InUse:
        widgets::WarnCannotDelete();
        return false;
    case workflow::MasterDeleteOutcome::NotAllowed:
        return false;
    case workflow::MasterDeleteOutcome::Refused:
        if (const std::optional<workflow::MasterRefusal> refusal = m_store.deleteRefusal(id))
            showRefusal(*refusal);
        return false;
    case workflow::MasterDeleteOutcome::Gone:
        widgets::WarnChangedByOthers({m_boxes->shownText(m_declaration.boxes.first().objectName).trimmed()});
        return false;
    case workflow::MasterDeleteOutcome::Deleted:
        break;
    }
    m_editedId.reset();
    if (m_declaration.rules.deleteRefillsWhole) {
        fill({});
        clear();
        m_delete->setEnabled(false);
    } else {
        moveAfterDelete(place, emptiedCriteria, kept);
    }
    return true;
}

void MasterTabPage::cmdReport_Click()
{
    const MasterListing& listing = *m_declaration.listing;
    // The search has to run before the request is built, because it can change both the boxes and
    // m_editedId, which build is given.
    if (listing.searchFirst)
        cmdSearch_Click();
    reporting::BatchDocument request{listing.reportName, {}, {}, false};
    if (listing.build) {
        request = listing.build(*m_boxes, m_editedId.has_value());
    } else if (!listing.statusBox.isEmpty()) {
        const QString status = m_boxes->shownText(listing.statusBox);
        request.selection = reporting::Selection::field(listing.statusField).eq(workflow::StatusTextToCode(status));
        request.formulas = {{QStringLiteral("periods"), QStringLiteral(" Status : ") + status + QLatin1Char(';')}};
    }
    widgets::RunAction(kErrorTitle, [&] { ShowReport(m_state, request, ReportDestination::Viewer); });
}

// The early returns cover a switched-off list, the quiet reload after a SAVE and the missing
// current row that fill() leaves. The row from the view is mapped to the model's own row first,
// since the user may have sorted the list.
void MasterTabPage::list_RowChange(const QModelIndex& current)
{
    if (!m_rowSwitch.on || m_reloading)
        return;
    const int row = m_model->rowOf(current);
    if (row < 0)
        return;
    m_boxes->load(*m_model, row);
    keepShownValues();
    m_editedId = m_model->idAt(row);
    const bool editable = !isPlaceholderRow(row);
    m_delete->setEnabled(editable && m_store.allows(MasterAction::Delete));
    if (m_declaration.rules.rowChangeSetsSave)
        m_save->setEnabled(editable && m_store.allows(MasterAction::Save));
    if (m_editedId)
        applyRowLock(*m_editedId);
    emit rowChosen();
}

// All boxes are opened first, since the row before may have locked others. When this id has no
// lock, SAVE and DELETE keep what the row change gave them.
void MasterTabPage::applyRowLock(qint64 id)
{
    if (!m_declaration.rowLock)
        return;
    for (QWidget* box : m_boxes->widgets())
        box->setEnabled(true);
    const std::optional<MasterRowLock> lock = m_declaration.rowLock(id);
    if (!lock)
        return;
    for (const QString& name : lock->lockedBoxes)
        m_boxes->widget(name)->setEnabled(false);
    m_save->setEnabled(lock->save && m_store.allows(MasterAction::Save));
    m_delete->setEnabled(lock->remove && m_store.allows(MasterAction::Delete));
    if (!lock->focusBox.isEmpty()) {
        QWidget* box = m_boxes->widget(lock->focusBox);
        box->setFocus(Qt::OtherFocusReason);
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->selectAll();
    }
}

void MasterTabPage::fill(const MasterValues& criteria)
{
    // A refill leaves the list without a current row, so it loads no row into the boxes; nor does
    // focusing the list later: only the user's choice of a row does.
    db::Query rows = m_store.list(criteria);
    m_model->refill(rows);
    m_list->setCurrentIndex(QModelIndex());
    // Set after the query, so an exception from the store leaves it describing the list still
    // shown. It follows every refill, whereas m_searched holds the last SEARCH until the tab is
    // cleared.
    m_criteria = criteria;
    if (m_count) {
        const QString text =
            m_declaration.countText.isEmpty() ? QStringLiteral(" Total : %1") : m_declaration.countText;
        m_count->setText(text.arg(m_model->totalRows()));
    }
}

// The place is read first because fill() leaves no current row. m_reloading keeps list_RowChange
// from loading the row chosen here, so the list marks a row while boxes and m_editedId stay
// untouched. The rollback restores the flag even when fill() throws.
void MasterTabPage::reloadAtSamePlace(const MasterValues& criteria)
{
    const int place = m_list->currentIndex().row();
    const QScopedValueRollback quiet(m_reloading, true);
    fill(criteria);
    if (place >= 0)
        selectRow(place);
}

// Also ends the editing of a record and forgets the last SEARCH, so callers that still need
// m_searched or the box texts must read them first.
void MasterTabPage::clear()
{
    m_boxes->clear(m_state.db());
    keepShownValues();
    m_editedId.reset();
    m_searched = {};
    if (m_declaration.rowLock) {
        for (QWidget* box : m_boxes->widgets())
            box->setEnabled(true);
        m_save->setEnabled(m_store.allows(MasterAction::Save));
    }
    if (m_declaration.rules.clearDisablesDelete)
        m_delete->setEnabled(false);
}

void MasterTabPage::focusFirst()
{
    m_boxes->first()->setFocus(Qt::OtherFocusReason);
}

void MasterTabPage::showRefusal(const workflow::MasterRefusal& refusal)
{
    warn(refusal.warning, refusal.word, refusal.title);
    QWidget* box = m_boxes->boxOf(refusal.field);
    // Calls show() on the boxes directly, not showInBox(), so m_shownValues stays as it was and
    // the emptied box is still compared with its earlier value.
    for (const MasterBox& declared : std::as_const(m_declaration.boxes)) {
        if (declared.field == refusal.field && declared.emptiedWhenRefused)
            m_boxes->show(declared.objectName, QString());
    }
    widgets::FieldCheck check;
    check.fail(box);
    emit refused(refusal);
}

// The result counts displayed rows from 1. Of five rows, deleting the second gives 2, where its
// successor moves up, and deleting the fifth gives 4, the new last row. The only row gives 0, as
// does a record with no row to be found.
int MasterTabPage::placeAfterDelete() const
{
    const int sourceRow = m_model->rowOfId(*m_editedId);
    const QModelIndex shown =
        sourceRow >= 0 ? m_proxy->mapFromSource(m_model->index(sourceRow, 0)) : m_list->currentIndex();
    if (!shown.isValid())
        return 0;
    const int place = shown.row() + 1;
    return place == m_model->totalRows() ? place - 1 : place;
}

QList<std::pair<QString, QString>> MasterTabPage::keptTexts(bool MasterBox::*kept) const
{
    QList<std::pair<QString, QString>> texts;
    for (const MasterBox& box : std::as_const(m_declaration.boxes)) {
        if (box.*kept)
            texts.append({box.objectName, m_boxes->shownText(box.objectName)});
    }
    return texts;
}

void MasterTabPage::showTexts(const QList<std::pair<QString, QString>>& texts)
{
    for (const auto& [objectName, text] : texts)
        showInBox(objectName, text);
}

void MasterTabPage::moveAfterDelete(int place, const MasterValues& emptiedCriteria,
                                    const QList<std::pair<QString, QString>>& keptTexts)
{
    // Lists again under the criteria shown before the delete. Place 0 then leads to the emptied
    // tab, unless exactly one row came back, which is chosen instead.
    fill(m_criteria);
    const int rows = m_model->totalRows();
    if (rows == 1 || place == 1) {
        selectRow(0);
    } else if (place == 0) {
        clear();
        fill(emptiedCriteria);
        showTexts(keptTexts);
        m_delete->setEnabled(false);
        return;
    } else {
        selectRow(place - 1);
    }
    // While the row switch is on, selectRow() has reached list_RowChange through the selection
    // signal, so DELETE now follows the new row and takes the focus only if that row may be
    // deleted.
    if (m_delete->isEnabled())
        m_delete->setFocus(Qt::OtherFocusReason);
}

// The row is a position as displayed, after any sorting. One beyond the end gives an invalid index
// and changes nothing, as when a reload brings fewer rows than before.
void MasterTabPage::selectRow(int row)
{
    const QModelIndex index = m_proxy->index(row, 0);
    if (index.isValid())
        m_list->setCurrentIndex(index);
}

bool MasterTabPage::isPlaceholderRow(int row) const
{
    const workflow::MasterTable& table = m_declaration.table;
    const auto shows = [&](const workflow::MasterPlaceholder& shown) {
        return shown.matches(m_model->valueAt(row, shown.column));
    };
    return (table.placeholder && shows(*table.placeholder))
           || std::any_of(table.reserved.cbegin(), table.reserved.cend(), shows);
}

bool MasterTabPage::hasCriteria(const MasterValues& criteria) const
{
    return std::any_of(m_declaration.table.search.cbegin(), m_declaration.table.search.cend(),
                       [&](const workflow::MasterSearchTerm& term) { return !criteria.isEmpty(term.field); });
}

// Enter in the list is consumed, so the view does not handle it as well. The loss of focus on SAVE
// is only watched and passed on, so the button still handles it.
bool MasterTabPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && widgets::isEnterPress(event) && m_declaration.rules.enterInListGoesToFirst) {
        focusFirst();
        return true;
    }
    if (watched == m_save && event->type() == QEvent::FocusOut && m_declaration.rules.backToFirstFromSave) {
        // Leaving SAVE for another control of the tab while the first box is empty goes back to it
        // (not when another window or a message box takes the focus).
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && m_boxes->firstIsEmpty())
            focusFirst();
    }
    return QWidget::eventFilter(watched, event);
}

// One question serves all pages, asked only when at least one has unsaved input; an empty list
// gives true. The pointers must not be null.
bool MayCloseMasterPages(const QList<MasterTabPage*>& pages)
{
    const bool unsaved =
        std::any_of(pages.cbegin(), pages.cend(), [](const MasterTabPage* page) { return page->hasUnsavedChanges(); });
    return !unsaved || widgets::ConfirmDiscardChanges();
}

} // namespace pelmora::shell
