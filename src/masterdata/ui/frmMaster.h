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
// page. Its lists stay quiet after the load: choosing a row fills nothing until a SEARCH or the
// sample-type SAVE switches its row change on.
//
// The tabs " Commodity Code", "SDMS Types" and "  Matrix" are frames that their tables fill in:
// each becomes a MasterTabPage built from its declaration in addTablePages(), and the commodity lists of
// the load (units, references, the first commodity list) join load().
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

    common::AppState& m_state;
    shell::MasterRowSwitch m_rowSwitch;
    QTabWidget* SSTab2 = nullptr;
    QList<shell::MasterTabPage*> m_pages;
    shell::MasterTabPage* m_sampleTypes = nullptr;
};

} // namespace pelmora::masterdata::ui
