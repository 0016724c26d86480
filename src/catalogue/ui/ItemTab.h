#pragma once

#include "catalogue/ItemStore.h"
#include "catalogue/ui/CatalogueTab.h"

#include <optional>

namespace pelmora::catalogue::ui {

// The "Analysis Items" tab: the analysis items with their method, analyst, limits, units, price
// and print settings. SAVE hands out the item's code; its reload fills the boxes from the row it
// lands on.
class ItemTab : public CatalogueTab {
    Q_OBJECT
public:
    explicit ItemTab(common::AppState& state, QWidget* parent = nullptr);

private:
    void layOut();
    ItemSearch searchOfBoxes() const;
    ItemRecord recordOfBoxes() const;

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
    bool reloadLoadsRow() const override { return true; }
    QWidget* focusAfterSearch() override;
    QWidget* focusAfterNew() override;

    ItemStore m_store;
    std::optional<ItemSearch> m_lastSearch;
};

} // namespace pelmora::catalogue::ui
