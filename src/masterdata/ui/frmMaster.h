#pragma once

#include "shell/MasterRowSwitch.h"

#include <QList>
#include <QWidget>

class QTabWidget;

namespace pelmora::shell {
class MasterTabPage;
struct WindowContext;
}

namespace pelmora::common {
struct AppState;
}

namespace pelmora::masterdata::ui {

// The SAMPLE screen: the laboratory's master tables on the tabs of SSTab2, each a master-data tab
// page. Its lists stay quiet after the load: choosing a row fills nothing until a SEARCH, the
// sample-type or matrix SAVE or the commodity NEW switches its row change on. Only the commodity
// list is filled at the load (the active commodities).
//
// The commodity tab's lists are the screen's: the units, and the commodities a commodity may
// replace (those expired or expiring within a month at the load, the inactive ones after NEW).
// The sample-type tab's commodity list is read at the load and again after a commodity is deleted.
class frmMaster : public QWidget {
    Q_OBJECT
public:
    explicit frmMaster(shell::WindowContext& context);

protected:
    // Asks before typed work that is not saved is lost.
    void closeEvent(QCloseEvent* event) override;

private:
    void addTablePages();
    void load();
    shell::MasterTabPage* addPage(shell::MasterTabPage* page, const QString& caption);

    // The commodity tab's own steps around the page's pattern.
    void cbo_com_active_Click();
    void commodityNewStarted();
    void commodityDeleteEnded(bool deleted);
    void showActiveCommodities();
    void fillReferences();

    common::AppState& m_state;
    shell::MasterRowSwitch m_rowSwitch;
    QTabWidget* SSTab2 = nullptr;
    QList<shell::MasterTabPage*> m_pages;
    shell::MasterTabPage* m_sampleTypes = nullptr;
    shell::MasterTabPage* m_commodities = nullptr;
    bool m_referencesInactive = false; // the reference list holds the inactive commodities (after NEW)
};

} // namespace pelmora::masterdata::ui
