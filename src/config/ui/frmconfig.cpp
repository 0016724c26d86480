/*
 * Gathers the master data pages in one tab widget and keeps them in step with each other. addTabs
 * creates the pages, connectPlaces links them and load reads their first rows and choices. When a
 * page reports a save or a completed deletion, the choice boxes on other pages that draw on its
 * data are read again. Pages registered through panel share m_panels, which serves both the
 * clearing on a tab click and the question asked at closing.
 */
#include "config/ui/frmconfig.h"

#include "common/AppState.h"
#include "config/ConfigRights.h"
#include "config/ConfigTables.h"
#include "config/ui/ConfigTabs.h"
#include "config/ui/SectionStaffPage.h"
#include "config/ui/StaffTabs.h"
#include "config/ui/TeamTab.h"
#include "shell/MasterTabPage.h"
#include "shell/WindowRegistry.h"
#include "widgets/RunAction.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelmora::config::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Error");
// Counted from 0 in the order of addTabs: Customer 0, Holiday 1, Currency 2, Unit 3, Section &
// Staff 4, Team Assign 5. Adding or moving a tab before it means changing this number.
constexpr int kTeamTab = 5;

} // namespace

frmconfig::frmconfig(shell::WindowContext& context) : m_state(context.state)
{
    tabconfig = new QTabWidget(this);
    tabconfig->setObjectName(QStringLiteral("tabconfig"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabconfig);
    // The pages must exist before the next two calls, which use their pointers without checking
    // them.
    addTabs();
    connectPlaces();
    load();
}

// Returns the page it registers, so that creating, registering and storing fit in one expression.
shell::MasterTabPage* frmconfig::panel(shell::MasterTabPage* page)
{
    m_panels.append(page);
    return page;
}

void frmconfig::addTabs()
{
    m_customers = panel(new shell::MasterTabPage(customerTab(), m_state));
    tabconfig->addTab(m_customers, QStringLiteral("  Customer"));
    tabconfig->addTab(holidayPage(), QStringLiteral(" Holiday"));
    m_currencies = panel(new shell::MasterTabPage(currencyTab(), m_state));
    tabconfig->addTab(m_currencies, QStringLiteral("  Currency"));
    m_units = panel(new shell::MasterTabPage(unitTab(), m_state));
    tabconfig->addTab(m_units, QStringLiteral("  Unit"));
    m_sectionStaff = new SectionStaffPage(m_state);
    // This tab holds two master data pages, and each is registered separately.
    panel(m_sectionStaff->sections());
    panel(m_sectionStaff->staff());
    // A single "&" in a tab's text would mark a shortcut key; doubled, it shows as one.
    tabconfig->addTab(m_sectionStaff, QStringLiteral(" Section && Staff"));
    // Not a MasterTabPage, so it cannot join m_panels and clearEveryPanel calls it by itself.
    m_teams = new TeamTab(m_state);
    tabconfig->addTab(m_teams, QStringLiteral("Team  Assign"));
    m_backups = panel(new shell::MasterTabPage(backupSectionTab(), m_state));
    tabconfig->addTab(m_backups, QStringLiteral(" Backup Section"));
    // Whichever tab is clicked, every panel starts empty.
    connect(tabconfig->tabBar(), &QTabBar::tabBarClicked, this, [this](int) { clearEveryPanel(); });
}

QWidget* frmconfig::holidayPage()
{
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    m_holidays = panel(new shell::MasterTabPage(holidayTab(), m_state, nullptr, page));
    m_countries = panel(new shell::MasterTabPage(countryTab(), m_state, nullptr, page));
    m_cities = panel(new shell::MasterTabPage(cityTab(), m_state, nullptr, page));
    // The holidays span both rows on the left, beside the countries above and the cities below.
    layout->addWidget(m_holidays, 0, 0, 2, 1);
    layout->addWidget(m_countries, 0, 1);
    layout->addWidget(m_cities, 1, 1);
    return page;
}

void frmconfig::connectPlaces()
{
    // A chosen country lists its cities and is proposed for the next city.
    connect(m_countries, &shell::MasterTabPage::rowChosen, this, [this] {
        const QString country = m_countries->boxText(QStringLiteral("txt_con_name"));
        const std::optional<qint64> countryId = m_countries->editedId();
        widgets::RunAction(kErrorTitle, [&] {
            m_cities->showRows({{QStringLiteral("of_country"), countryId ? QVariant(*countryId) : QVariant()}});
            // Clearing must come before the country is proposed, or it would wipe the proposal.
            m_cities->clear();
            m_cities->showInBox(QStringLiteral("db_city_country"), country);
        });
    });
    connect(m_countries, &shell::MasterTabPage::saved, this, [this] { refillCountryChoices(); });
    connect(m_countries, &shell::MasterTabPage::deleteEnded, this, [this](bool deleted) {
        // The signal also arrives when nothing was deleted, and then the choices are still right.
        if (deleted)
            refillCountryChoices();
    });
    // The customers choose among the currencies as they stand.
    connect(m_currencies, &shell::MasterTabPage::saved, this, [this] { refillCurrencyChoices(); });
    connect(m_currencies, &shell::MasterTabPage::deleteEnded, this, [this](bool deleted) {
        if (deleted)
            refillCurrencyChoices();
    });
    // The backup assignments choose among the managers and sections as they stand.
    for (shell::MasterTabPage* page : {m_sectionStaff->sections(), m_sectionStaff->staff()}) {
        // Either page can affect the backup tab, so both lead to the same refill of its two boxes.
        connect(page, &shell::MasterTabPage::saved, this, [this] { refillBackupChoices(); });
        connect(page, &shell::MasterTabPage::deleteEnded, this, [this](bool deleted) {
            if (deleted)
                refillBackupChoices();
        });
    }
}

void frmconfig::refillBackupChoices()
{
    widgets::RunAction(kErrorTitle, [&] {
        m_backups->setChoices(QStringLiteral("db_bk_sm"), sectionManagerChoices(m_state.db()));
        m_backups->setChoices(QStringLiteral("db_bk_section"), backupSectionChoices(m_state.db()));
    });
}

void frmconfig::refillCurrencyChoices()
{
    widgets::RunAction(kErrorTitle, [&] {
        m_customers->setChoices(QStringLiteral("db_cus_currency"), currencyChoices(m_state.db()));
    });
}

void frmconfig::refillCountryChoices()
{
    widgets::RunAction(kErrorTitle,
                       [&] { m_cities->setChoices(QStringLiteral("db_city_country"), countryChoices(m_state.db())); });
}

void frmconfig::load()
{
    // An exception in one of these steps skips the rest of this block. The backup choices and the
    // teams have a RunAction of their own.
    widgets::RunAction(kErrorTitle, [&] {
        m_holidays->showRows({});
        m_currencies->showRows({});
        m_countries->showRows({});
        m_cities->setChoices(QStringLiteral("db_city_country"), countryChoices(m_state.db()));
        m_customers->setChoices(QStringLiteral("db_cus_currency"), currencyChoices(m_state.db()));
        m_backups->showRows({});
        m_sectionStaff->load();
    });
    refillBackupChoices();
    const bool keepsTeams = configRights().allows(m_state.CurrentRoleCode, ConfigAction::KeepTeams);
    // Hiding a tab keeps its index, so the positions of the others do not shift. Without the
    // right, the team data is not loaded either.
    tabconfig->setTabVisible(kTeamTab, keepsTeams);
    if (keepsTeams)
        widgets::RunAction(kErrorTitle, [&] { m_teams->load(); });
    tabconfig->setCurrentWidget(m_currencies);
}

// Runs on a click on any tab, the current one included, but not when code switches tabs, as load
// does at its end.
void frmconfig::clearEveryPanel()
{
    widgets::RunAction(kErrorTitle, [&] {
        for (shell::MasterTabPage* page : std::as_const(m_panels))
            page->clear();
        m_sectionStaff->clear();
        m_teams->clear();
    });
}

void frmconfig::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open with its boxes untouched.
    if (!shell::MayCloseMasterPages(m_panels)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace pelmora::config::ui
