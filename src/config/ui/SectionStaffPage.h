#pragma once

#include "workflow/MasterValues.h"

#include <QWidget>

namespace pelmora::common {
struct AppState;
}

namespace pelmora::shell {
class MasterTabPage;
}

namespace pelmora::config::ui {

class SignatureFrame;

// The " Section && Staff" tab: the section panel, whose chosen row lists its members in the staff
// panel, and the staff panel with its signature frame. A refused change of group puts the group
// back; the role flags follow from the group when the account is saved.
class SectionStaffPage : public QWidget {
    Q_OBJECT
public:
    explicit SectionStaffPage(common::AppState& state, QWidget* parent = nullptr);

    shell::MasterTabPage* sections() const { return m_sections; }
    shell::MasterTabPage* staff() const { return m_staff; }

    // The load: every section listed, the section list of the staff panel read.
    void load();
    // Empties both panels and forgets a chosen signature picture.
    void clear();

private:
    void connectSections();
    void connectStaff();
    void refillSectionChoices();
    // Empties the staff panel (its status box keeps its text) and lists the members that meet the
    // criteria.
    void listMembers(const workflow::MasterValues& criteria);

    common::AppState& m_state;
    shell::MasterTabPage* m_sections = nullptr;
    shell::MasterTabPage* m_staff = nullptr;
    SignatureFrame* m_signature = nullptr;
};

} // namespace pelmora::config::ui
