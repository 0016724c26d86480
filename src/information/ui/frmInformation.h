#pragma once

#include <QWidget>

class QMenu;
class QTabWidget;

namespace pelmora::common {
struct AppState;
}
namespace pelmora::shell {
class WindowRegistry;
struct WindowContext;
}

namespace pelmora::information::ui {

class ExpiredSampleTab;
class MonitoringTab;

// The information window: the monitoring search of the "Information" tab, the internal and sales
// summary tabs, the expiry of samples and the certificate prints over ranges of sample IDs. The
// report tabs and the certificate tab are pages that their modules lend through the registry.
class frmInformation : public QWidget {
    Q_OBJECT
public:
    explicit frmInformation(shell::WindowContext& context);

    QSize sizeHint() const override;

    QTabWidget* SSTab1;
    MonitoringTab* information;
    ExpiredSampleTab* expired;
    QMenu* Popmenu;

private:
    QWidget* hostPage(const QString& pageName, const char* hostName);
    void buildPopupMenu();
    void load();
    void ApplyTabRoleRights();
    void SSTab1_Click(int index);
    void openRegistration();

    common::AppState& m_state;
    shell::WindowRegistry& m_windows;
};

} // namespace pelmora::information::ui
