/*
 * Joins the section panel, the staff panel and the signature frame into one page and keeps them in
 * step through signals. Choosing or saving a section refills the staff list, and choosing a member
 * loads the stored signature. Changes to the sections also renew the section choices in the staff
 * panel. The constructor builds all three parts before connecting them; load then fills the lists.
 */
#include "config/ui/SectionStaffPage.h"

#include "common/AppState.h"
#include "config/StaffRoles.h"
#include "config/StaffTables.h"
#include "config/ui/SignatureFrame.h"
#include "config/ui/StaffTabs.h"
#include "shell/MasterTabPage.h"
#include "widgets/RunAction.h"
#include "workflow/StatusVocabulary.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace pelmora::config::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Error");
const QString kSectionBox = QStringLiteral("db_section");
const QString kGroupBox = QStringLiteral("cbo_staff_group");
const QString kStatusBox = QStringLiteral("cbo_staff_active");

} // namespace

SectionStaffPage::SectionStaffPage(common::AppState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    m_signature = new SignatureFrame;
    // The local copy lets the lambda hold the frame's pointer instead of this. The frame has to
    // exist before staffTab is called, as the staff table asks it for the pending picture.
    SignatureFrame* signature = m_signature;
    m_sections = new shell::MasterTabPage(sectionTab(), state, nullptr, this);
    m_staff =
        new shell::MasterTabPage(staffTab(state, [signature] { return signature->pending(); }), state, nullptr, this);
    // The frame was created without a parent; adding it to the staff panel's layout gives it one,
    // and with that an owner.
    m_staff->layout()->addWidget(m_signature);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_sections, 2);
    layout->addWidget(m_staff, 3);
    connectSections();
    connectStaff();
}

void SectionStaffPage::connectSections()
{
    // A chosen section lists its members of the status the staff panel shows.
    connect(m_sections, &shell::MasterTabPage::rowChosen, this, [this] {
        const std::optional<qint64> section = m_sections->editedId();
        const QString name = m_sections->boxText(QStringLiteral("txt_sec_name"));
        widgets::RunAction(kErrorTitle, [&] {
            const QString status = m_staff->boxText(kStatusBox);
            // The of_section key is set even when no section is being edited; its value is then a
            // null QVariant.
            listMembers({{QStringLiteral("of_section"), section ? QVariant(*section) : QVariant()},
                         {QStringLiteral("active"), workflow::StatusTextToCode(status)}});
            // Has to follow listMembers, which clears the staff panel and the section box with it.
            m_staff->showInBox(kSectionBox, name);
        });
    });
    // A saved section lists all its members, active and inactive.
    connect(m_sections, &shell::MasterTabPage::saved, this, [this](qint64 section) {
        refillSectionChoices();
        widgets::RunAction(kErrorTitle, [&] { listMembers({{QStringLiteral("of_section"), section}}); });
    });
    connect(m_sections, &shell::MasterTabPage::deleteEnded, this, [this](bool deleted) {
        if (deleted)
            refillSectionChoices();
    });
}

void SectionStaffPage::connectStaff()
{
    // A refused change of group shows the group that the member keeps.
    connect(m_staff, &shell::MasterTabPage::refused, this, [this](const workflow::MasterRefusal& refusal) {
        if (refusal.field != QLatin1String("group_staff") || refusal.warning != workflow::MasterWarning::Information)
            return;
        // The group to restore is read from the refusal's wording, and the comparison is
        // case-sensitive. A text with "team leader" restores that role; one with "Team Leader"
        // would fall through to the section manager.
        const bool leadsTeam = refusal.word.contains(QLatin1String("team leader"));
        const common::Role kept = leadsTeam ? common::Role::TeamLeader : common::Role::SectionManager;
        m_staff->showInBox(kGroupBox, kept.description());
    });
    connect(m_staff, &shell::MasterTabPage::rowChosen, this, [this] {
        const std::optional<qint64> member = m_staff->editedId();
        widgets::RunAction(kErrorTitle, [&] {
            m_signature->showStored(member ? storedSignature(m_state.db(), *member) : std::nullopt);
        });
    });
    // A picture left pending after a save would still be offered through pending() when the next
    // member is saved.
    connect(m_staff, &shell::MasterTabPage::saved, m_signature, &SignatureFrame::clear);
    // The button is looked up by the name that staffTab declares. After a rename there, the lookup
    // gives null, connect only logs a warning, and New would no longer clear the picture.
    connect(m_staff->findChild<QPushButton*>(QStringLiteral("cmd_staff_new")), &QPushButton::clicked, m_signature,
            &SignatureFrame::clear);
}

void SectionStaffPage::listMembers(const workflow::MasterValues& criteria)
{
    // Read before clear, which would otherwise lose it, and written back once the rows are shown.
    const QString status = m_staff->boxText(kStatusBox);
    m_staff->clear();
    m_signature->clear();
    m_staff->showRows(criteria);
    m_staff->showInBox(kStatusBox, status);
}

void SectionStaffPage::refillSectionChoices()
{
    widgets::RunAction(kErrorTitle, [&] { m_staff->setChoices(kSectionBox, sectionChoices(m_state.db())); });
}

// Unlike refillSectionChoices, this runs without RunAction, so an exception from a database
// reading passes on to the caller. The group choices need no database.
void SectionStaffPage::load()
{
    m_sections->showRows({});
    m_staff->setChoices(kSectionBox, sectionChoices(m_state.db()));
    m_staff->setChoices(kGroupBox, groupChoices());
}

void SectionStaffPage::clear()
{
    m_sections->clear();
    m_staff->clear();
    m_signature->clear();
}

} // namespace pelmora::config::ui
