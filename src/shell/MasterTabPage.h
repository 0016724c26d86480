#pragma once

#include "shell/MasterBoxes.h"
#include "shell/MasterRowSwitch.h"
#include "shell/MasterTabDeclaration.h"
#include "widgets/ListViewSorter.h"
#include "workflow/MasterTableStore.h"

#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QTableView;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::widgets {
class ListSortProxy;
class QueryTableModel;
}

namespace pelmora::shell {

// One tab of a master-data screen: a list over one table, entry boxes that double as search
// criteria, and NEW, SEARCH, SAVE, DELETE and REPORT. A tab is a declaration; the page does the
// rest the same way on every screen:
//
//     MasterTabDeclaration unitTab()
//     {
//         return {
//             .table = masterdata::unitTable(),      // workflow::MasterTable: list, checks, guards
//             .frameCaption = "Unit",
//             .boxes = {{.field = "code", .objectName = "txt_unit_code", .label = "Code", .maxLength = 10},
//                       {.field = "name", .objectName = "txt_unit_name", .label = "Name", .maxLength = 50},
//                       {.field = "remarks", .objectName = "txt_unit_remark", .kind = MasterBoxKind::Lines,
//                        .label = "Remark", .maxLength = 500}},
//             .columns = {{.field = "code", .header = "Code", .width = 80}, {.field = "name", .header = "Name"}},
//             .names = {.list = "dgunit", .newButton = "cmd_unit_new", .search = "cmd_unit_search",
//                       .save = "cmd_unit_save", .remove = "cmd_unit_delete", .report = "cmd_unit_report"},
//             .listing = MasterListing{.reportName = "Master\\unit.rpt"},
//             .rules = {.rowChangeSetsSave = false, .backToFirstFromSave = true, .emptySearchClears = true},
//         };
//     }
//     auto* page = new MasterTabPage(unitTab(), state, rowSwitch);   // laid out, bound, ready
//     tabs->addTab(page, "  Unit");
//
// What every tab does:
// - Load: SAVE enabled for the roles of the table's rights, DELETE disabled, the list empty.
// - Row change (choosing a row, when the screen's row switch is on): the row fills the boxes and
//   becomes the edited row; SAVE (rules.rowChangeSetsSave) and DELETE are enabled for the roles
//   of the rights unless the row is the placeholder. Enter in the list goes to the first box.
// - NEW: boxes emptied, no edited row, DELETE disabled (unless rules.newKeepsDelete), SAVE enabled
//   by the rights where rules.newSetsSave, focus to the first box.
// - SEARCH: the list by the boxes' criteria, row switch on, " Total : " + n in the count label,
//   "Search not found" when empty, DELETE disabled, focus to the first box.
// - SAVE: the table's checks in their order, the first refusal shown with the screen's words and
//   its box focused (text selected); then the write, "Saved Completely", the list refilled
//   (refillAfterSave, or the last SEARCH again at the same place: rules.saveReloadsSearch), the
//   boxes emptied, focus to the first box (rules.afterSave). A reserved row is refused with "You
//   can not delete this record".
// - DELETE: "Select record for delete ,Please" without an edited row; "You can not delete this
//   record" when in use; the question; then the delete and the move of the list: the deleted row's
//   place (the place before it when it was the last) is loaded again after a reload with the
//   current criteria; a list left with no rows is emptied and reloaded whole (or by the tab's
//   refillWhenEmptied). A refusal of the table's authority is shown before the question.
// - REPORT: the tab's listing in a viewer of its own (after the tab's SEARCH where the listing asks).
// - Reloads of the list never fill the boxes: the row change waits until the list stands.
// Every handler runs under RunAction and asks the rights again before it writes. The screen hears
// of a SAVE and of the end of a DELETE through signals (to refresh its other lists) and empties a
// tab with clear().
class MasterTabPage : public QWidget {
    Q_OBJECT
public:
    // rowSwitch: the screen's switch, shared by its tabs; nullptr for a tab that has none.
    MasterTabPage(MasterTabDeclaration declaration, common::AppState& state, MasterRowSwitch* rowSwitch = nullptr,
                  QWidget* parent = nullptr);
    ~MasterTabPage() override;

    // The entries of one of the tab's Choice boxes.
    void setChoices(const QString& boxName, const workflow::MasterChoices& entries);

    bool hasBox(const QString& objectName) const;
    // The id of the row the boxes hold; nothing while a new record is typed.
    std::optional<qint64> editedId() const { return m_editedId; }
    // The text a box shows, and a text shown in a box as a row would show it.
    QString boxText(const QString& objectName) const;
    void showInBox(const QString& objectName, const QString& text);

    // Lists the rows that meet the criteria (every row for none) without touching the boxes: the
    // screen's load, or a list that follows another tab's row.
    void showRows(const workflow::MasterValues& criteria);

    // Empties the boxes (texts empty, status "Active", ...), leaves no row edited and forgets the
    // last SEARCH, as NEW does and a change of the screen's tab; the list keeps its rows.
    void clear();

    // True when the boxes hold something typed since they were last filled by a row, emptied,
    // saved or searched by: work that closing the window would lose.
    bool hasUnsavedChanges() const;

signals:
    // NEW emptied the tab for a new record.
    void newStarted();
    // A record was saved: its id.
    void saved(qint64 id);
    // DELETE of the edited record ended: deleted, refused or not confirmed.
    void deleteEnded(bool deleted);
    // A row of the list was chosen and fills the boxes.
    void rowChosen();
    // SAVE refused the record (the refusal was shown).
    void refused(const workflow::MasterRefusal& refusal);

private:
    void cmdNew_Click();
    void cmdSearch_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdReport_Click();
    void list_RowChange(const QModelIndex& current);

    void fill(const workflow::MasterValues& criteria);
    // Fills the list again and shows the row at the place the list showed.
    void reloadAtSamePlace(const workflow::MasterValues& criteria);
    bool removeEdited(qint64 id);
    void focusAfterSave();
    void keepShownValues();
    void focusFirst();
    void applyRowLock(qint64 id);
    void showRefusal(const workflow::MasterRefusal& refusal);
    // The place (from 1) that the list moves to after the edited row is deleted; 0 when it was the
    // only row.
    int placeAfterDelete() const;
    // emptied: the list's criteria and the boxes' texts when no row is left.
    void moveAfterDelete(int place, const workflow::MasterValues& emptiedCriteria,
                         const QList<std::pair<QString, QString>>& keptTexts);
    // The texts of the boxes that the emptying after the action keeps.
    QList<std::pair<QString, QString>> keptTexts(bool MasterBox::*kept) const;
    void showTexts(const QList<std::pair<QString, QString>>& texts);
    void selectRow(int row);
    bool isPlaceholderRow(int row) const;
    bool hasCriteria(const workflow::MasterValues& criteria) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    MasterTabDeclaration m_declaration;
    common::AppState& m_state;
    MasterRowSwitch m_ownSwitch;
    MasterRowSwitch& m_rowSwitch;
    workflow::MasterTableStore m_store;
    std::optional<MasterBoxes> m_boxes;
    widgets::QueryTableModel* m_model = nullptr;
    widgets::ListSortProxy* m_proxy = nullptr;
    widgets::ListViewSorter m_sorter;
    workflow::MasterValues m_criteria; // the list's current criteria
    workflow::MasterValues m_searched; // the criteria of the last SEARCH, until the boxes are emptied
    bool m_reloading = false;
    std::optional<qint64> m_editedId;
    workflow::MasterValues m_shownValues; // what the boxes held when last filled or emptied

    QTableView* m_list = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_report = nullptr;
};

// Before a screen of master-data tabs closes: true when no page holds unsaved work or the user
// agrees to discard it ("Discard the changes that are not saved?").
bool MayCloseMasterPages(const QList<MasterTabPage*>& pages);

} // namespace pelmora::shell
