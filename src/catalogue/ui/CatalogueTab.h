#pragma once

#include "catalogue/CatalogueSave.h"
#include "catalogue/ListChoice.h"
#include "db/Query.h"
#include "reporting/ReportBatch.h"
#include "shell/MasterBoxes.h"
#include "widgets/ListViewSorter.h"
#include "widgets/QueryTableModel.h"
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
}

namespace pelmora::catalogue::ui {

// What the Grouping and Analysis Items tabs share: a list over their table with a remembered
// search, entry boxes (shell::MasterBoxes) that fill from the list's row, NEW, SEARCH, SAVE,
// DELETE and REPORT with the rights of the catalogue. A tab lays out its controls, then calls
// bind(), and gives the statements and what differs through the functions below.
//
// - SEARCH: the tab's criteria are remembered, the list filled, the row change switched on,
//   "Search not found" when empty.
// - Row change: the row fills the boxes (loadRow) and becomes the edited record; DELETE follows the
//   rights. Reloads of the list never fill the boxes unless the tab asks (reloadLoadsRow).
// - SAVE: the refusal shown with its box focused and its text selected; after a save "Saved
//   Completely", the list of the remembered search again at the same place (its first row when the
//   place lies beyond it), focus to the list.
// - DELETE: "Select record for delete ,Please" without an edited record; "You can not delete this
//   record" while another row names it; the question; then the list moves to the deleted row's
//   place (the one before it when it was the last); a list left empty is cleared and lists every
//   row.
// - REPORT: the tab's SEARCH, then its listing in a viewer of its own.
class CatalogueTab : public QWidget {
    Q_OBJECT
public:
    CatalogueTab(common::AppState& state, QWidget* parent = nullptr);
    ~CatalogueTab() override;

    void setChoices(const QString& boxName, const workflow::MasterChoices& entries);
    bool hasBox(const QString& objectName) const;
    // The tab's clear operation: boxes emptied, no record edited, the remembered search forgotten,
    // DELETE disabled.
    void clear();
    // True when the boxes hold something typed since they were last filled, emptied or saved.
    bool hasUnsavedChanges() const;

signals:
    void saved();

protected:
    struct Names {
        QString list;
        QString count;
        QString newButton;
        QString search;
        QString save;
        QString remove;
        QString report;
    };
    // After the layout: finds the controls, binds the boxes and the list, connects the buttons.
    void bind(const Names& names, const QList<widgets::QueryColumn>& columns, const QList<shell::MasterBox>& boxes);

    // The rows of the tab's search criteria, which the tab then remembers; the rows of the
    // remembered search (every row when none is remembered).
    virtual db::Query searchRows() = 0;
    virtual db::Query rememberedRows() = 0;
    virtual void forgetSearch() = 0;
    virtual QString countText(int rows) const = 0;
    // Fills the boxes from a row of the list.
    virtual void loadRow(int row) = 0;
    virtual void clearOwnFields() {}
    virtual CatalogueSaveOutcome saveRecord() = 0;
    virtual void showSaved(const CatalogueSaveOutcome& outcome) = 0;
    virtual bool isInUse(qint64 id) = 0;
    virtual workflow::MasterDeleteOutcome removeRecord(qint64 id) = 0;
    virtual reporting::BatchDocument listing() = 0;
    // The box where a refusal of this field is mended (default: the box that edits it).
    virtual QWidget* boxForRefusal(const workflow::MasterRefusal& refusal);
    virtual void showRefusalMessage(const workflow::MasterRefusal& refusal);
    // SAVE's reload fills the boxes from the row it lands on.
    virtual bool reloadLoadsRow() const { return false; }
    virtual QWidget* focusAfterSearch() = 0;
    virtual QWidget* focusAfterNew() = 0;

    bool allows(workflow::MasterAction action) const;

    const shell::MasterBoxes& boxes() const { return *m_boxes; }
    shell::MasterBoxes& boxes() { return *m_boxes; }
    // The text a box shows, and what a list box holds for SAVE.
    QString textOf(const QString& box) const { return m_boxes->shownText(box); }
    ListChoice choiceOf(const QString& box) const;
    const widgets::QueryTableModel& model() const { return *m_model; }
    common::AppState& state() { return m_state; }
    std::optional<qint64> editedId() const { return m_editedId; }
    void setEditedId(std::optional<qint64> id) { m_editedId = id; }
    QTableView* list() const { return m_list; }
    // What the boxes show now counts as saved or loaded (see hasUnsavedChanges).
    void keepShownValues();

    void cmdNew_Click();
    void cmdSearch_Click();
    // Lists the rows of the remembered search and switches the row change on, without a message.
    void reloadQuietly();

private:
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdReport_Click();
    void list_RowChange(const QModelIndex& current);
    bool removeEdited(qint64 id);

    void fill(db::Query rows);
    void reloadAtSamePlace();
    int placeAfterDelete() const;
    void moveAfterDelete(int place);
    void selectRow(int row);
    bool eventFilter(QObject* watched, QEvent* event) override;

    common::AppState& m_state;
    std::optional<shell::MasterBoxes> m_boxes;
    widgets::QueryTableModel* m_model = nullptr;
    widgets::ListSortProxy* m_proxy = nullptr;
    widgets::ListViewSorter m_sorter;
    bool m_rowChangeOn = false;
    bool m_reloading = false;
    std::optional<qint64> m_editedId;
    workflow::MasterValues m_shownValues;

    QTableView* m_list = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
};

} // namespace pelmora::catalogue::ui
