#pragma once

#include "catalogue/GroupStore.h"
#include "catalogue/ui/CatalogueTab.h"

#include <optional>

namespace pelmora::catalogue::ui {

class MemberLists;

// The "Grouping" tab: the item groups with their price, limits, settings and member items (the
// member editor below the boxes). COPY makes the group on screen an unsaved copy; SAVE stores the
// group with the member list and leaves the boxes and lists as saved.
class GroupTab : public CatalogueTab {
    Q_OBJECT
public:
    explicit GroupTab(common::AppState& state, QWidget* parent = nullptr);

    // The screen's opening: the active groups listed (no message when there are none) and every
    // active item offered as candidate.
    void listActiveGroups();

private:
    void layOut();
    void cmd_gim_copy_Click();
    GroupSearch searchOfBoxes() const;
    GroupRecord recordOfBoxes() const;

    db::Query searchRows() override;
    db::Query rememberedRows() override;
    void forgetSearch() override { m_lastSearch.reset(); }
    QString countText(int rows) const override;
    void loadRow(int row) override;
    void clearOwnFields() override;
    CatalogueSaveOutcome saveRecord() override;
    void showSaved(const CatalogueSaveOutcome& outcome) override;
    bool isInUse(qint64 id) override { return m_store.isInUse(id); }
    workflow::MasterDeleteOutcome removeRecord(qint64 id) override { return m_store.remove(id); }
    reporting::BatchDocument listing() override;
    QWidget* boxForRefusal(const workflow::MasterRefusal& refusal) override;
    void showRefusalMessage(const workflow::MasterRefusal& refusal) override;
    QWidget* focusAfterSearch() override { return nullptr; }
    QWidget* focusAfterNew() override;

    GroupStore m_store;
    MemberLists* m_members = nullptr;
    std::optional<GroupSearch> m_lastSearch;
};

} // namespace pelmora::catalogue::ui
