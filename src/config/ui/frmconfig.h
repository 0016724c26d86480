#pragma once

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

namespace pelmora::config::ui {

class SectionStaffPage;
class TeamTab;

// The configuration window: the organisation's and the customers' master data on the seven tabs
// of tabconfig, each panel a master-data tab page. It opens on the currency tab with the holiday,
// currency, country and section lists filled; the unit, city and staff lists wait for their own
// actions. A click
// on any tab empties every panel's boxes, typed work included.
class frmconfig : public QWidget {
    Q_OBJECT
public:
    explicit frmconfig(shell::WindowContext& context);

protected:
    // Asks before typed work that is not saved is lost.
    void closeEvent(QCloseEvent* event) override;

private:
    void addTabs();
    QWidget* holidayPage();
    void load();
    void connectPlaces();
    void refillCountryChoices();
    void refillCurrencyChoices();
    void refillBackupChoices();
    void clearEveryPanel();
    shell::MasterTabPage* panel(shell::MasterTabPage* page);

    common::AppState& m_state;
    QTabWidget* tabconfig = nullptr;
    QList<shell::MasterTabPage*> m_panels;
    shell::MasterTabPage* m_customers = nullptr;
    shell::MasterTabPage* m_backups = nullptr;
    shell::MasterTabPage* m_holidays = nullptr;
    shell::MasterTabPage* m_countries = nullptr;
    shell::MasterTabPage* m_cities = nullptr;
    shell::MasterTabPage* m_currencies = nullptr;
    shell::MasterTabPage* m_units = nullptr;
    SectionStaffPage* m_sectionStaff = nullptr;
    TeamTab* m_teams = nullptr;
};

} // namespace pelmora::config::ui
