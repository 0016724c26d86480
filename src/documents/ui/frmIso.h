#pragma once

#include "shell/MasterRowSwitch.h"

#include <QWidget>

class QTabWidget;

namespace pelmora::common {
struct AppState;
}
namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::documents::ui {

class IsoBodyPage;
class IsoItemPage;
class IsoScopePage;

// " ISO": the accreditation bodies with their logos ("ISO Master"), the ISO marks of analysis
// items ("ISO Item", shown at opening) and the laboratory's ISO scope history ("Set In-Out
// Scope"). The lab manager may look, search and print, but saves and deletes nothing here.
class frmIso : public QWidget {
    Q_OBJECT
public:
    explicit frmIso(shell::WindowContext& context);

    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void iso_active_Click();

    common::AppState& m_state;
    shell::MasterRowSwitch m_rowSwitch;
    QTabWidget* iso_active;
    IsoBodyPage* m_bodies;
    IsoItemPage* m_items;
    IsoScopePage* m_scope;
};

} // namespace pelmora::documents::ui
